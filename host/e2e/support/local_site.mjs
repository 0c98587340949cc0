// A plain-HTTP site on the loopback interface standing in for an embedded local web app. A page is its HTML
// text, or { headers, body } for any other answer (a file sent as an attachment).
import { createServer } from "node:http";

export async function startLocalSite(pages) {
  const server = createServer((request, response) => {
    const page = pages[new URL(request.url, "http://127.0.0.1").pathname];
    if (page === undefined) {
      response.writeHead(404, { "content-type": "text/html" });
      response.end("not found");
    } else if (typeof page === "string") {
      response.writeHead(200, { "content-type": "text/html" });
      response.end(page);
    } else {
      response.writeHead(200, page.headers);
      response.end(page.body);
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  // The test ends even if a page keeps a connection open.
  server.unref();
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
