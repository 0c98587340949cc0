// A plain-HTTP page on the loopback interface standing in for an embedded local web app.
import { createServer } from "node:http";

export async function startLocalSite(pages) {
  const server = createServer((request, response) => {
    const body = pages[new URL(request.url, "http://127.0.0.1").pathname];
    response.writeHead(body === undefined ? 404 : 200, { "content-type": "text/html" });
    response.end(body ?? "not found");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  // The test ends even if a page keeps a connection open.
  server.unref();
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
