// Stand-ins for the document server's example service on the loopback interface.
import { createServer } from "node:http";
import { createServer as createTcpServer } from "node:net";

const listen = (server) => new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

// Creates "new.<fileExt>" documents, serves editor pages and stores uploads, recording each: the extensions
// asked for, the file names whose editor page was opened, and for an upload its headers, its size, whether it
// came chunked, and its first `keepBytes` bytes (a large upload is counted, not held).
export async function startExampleService({ keepBytes = 1 << 20 } = {}) {
  const uploads = [];
  const created = [];
  const editorsOpened = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (request.method === "GET" && url.pathname === "/example/editor" && url.searchParams.has("fileName")) {
      editorsOpened.push(url.searchParams.get("fileName"));
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      response.end("<p>editor</p>");
      return;
    }
    if (request.method === "GET" && url.pathname === "/example/editor" && url.searchParams.has("fileExt")) {
      created.push(url.searchParams.get("fileExt"));
      const config = { document: { title: `new.${url.searchParams.get("fileExt")}` }, type: "desktop" };
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      response.end(`<html><script>\n  var config = ${JSON.stringify(config)};\n</script></html>`);
      return;
    }
    if (request.method === "POST" && url.pathname === "/example/upload") {
      const upload = { headers: request.headers, chunked: request.headers["transfer-encoding"] === "chunked", bytes: 0, kept: [] };
      let kept = 0;
      request.on("data", (chunk) => {
        upload.bytes += chunk.length;
        if (kept < keepBytes) {
          upload.kept.push(chunk.subarray(0, keepBytes - kept));
          kept += Math.min(chunk.length, keepBytes - kept);
        }
      });
      request.on("end", () => {
        upload.body = Buffer.concat(upload.kept);
        delete upload.kept;
        uploads.push(upload);
        response.writeHead(200, { "content-type": "application/json" });
        response.end(JSON.stringify({ filename: `stored-${uploads.length}.txt` }));
      });
      return;
    }
    response.writeHead(404, { "content-type": "text/plain" });
    response.end("not found");
  });
  await listen(server);
  server.unref();
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    uploads,
    created,
    editorsOpened,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Takes connections and never answers them.
export async function startSilentServer() {
  const sockets = new Set();
  const server = createTcpServer((socket) => {
    sockets.add(socket);
    socket.on("error", () => {});
    socket.on("close", () => sockets.delete(socket));
  });
  let connections = 0;
  server.on("connection", () => connections++);
  await listen(server);
  server.unref();
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    connections: () => connections,
    close: () => {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
