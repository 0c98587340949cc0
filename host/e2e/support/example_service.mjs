// Stand-ins for the document server's example service on the loopback interface.
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { createServer as createTcpServer } from "node:net";

// Uploads are read with a real multipart parser, so tests see what a server makes of the form (the file name
// after its escapes, the part's length), not only the bytes sent. Installed with the interface's packages.
const busboy = createRequire(new URL("../../../ui/package.json", import.meta.url))("busboy");

const listen = (server) => new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));

// Creates "new.<fileExt>" documents, serves editor pages and stores uploads, recording each: the extensions
// asked for, the file names whose editor page was opened, and for an upload its headers, whether it came
// chunked, and every part as the multipart parser read it (its field name, the file name with its folders, its
// type, its size and its first `keepBytes` bytes: a large upload is counted, not held). A body the parser
// refuses is answered 400 with the parser's text.
export async function startExampleService({ keepBytes = 1 << 20 } = {}) {
  const uploads = [];
  const created = [];
  const editorsOpened = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    // The host counts the document server as ready only once this answers.
    if (request.method === "GET" && url.pathname === "/healthcheck") {
      response.writeHead(200, { "content-type": "text/plain" });
      response.end("true");
      return;
    }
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
      const upload = { headers: request.headers, chunked: request.headers["transfer-encoding"] === "chunked", parts: [] };
      let answered = false;
      const answer = (status, type, body) => {
        if (answered) return;
        answered = true;
        response.writeHead(status, { "content-type": type });
        response.end(body);
      };
      const refuse = (error) => {
        request.unpipe();
        request.resume();
        answer(400, "text/plain", String(error.message));
      };
      let parser;
      try {
        parser = busboy({ headers: request.headers, preservePath: true });
      } catch (error) {
        refuse(error);
        return;
      }
      parser.on("file", (name, stream, { filename, mimeType }) => {
        const part = { name, filename, mimeType, bytes: 0, kept: [] };
        upload.parts.push(part);
        stream.on("data", (chunk) => {
          if (part.bytes < keepBytes) part.kept.push(chunk.subarray(0, keepBytes - part.bytes));
          part.bytes += chunk.length;
        });
        stream.on("end", () => {
          part.content = Buffer.concat(part.kept);
          delete part.kept;
        });
      });
      parser.on("error", refuse);
      parser.on("close", () => {
        if (answered) return;
        uploads.push(upload);
        answer(200, "application/json", JSON.stringify({ filename: `stored-${uploads.length}.txt` }));
      });
      request.pipe(parser);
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
  // The request target of each connection, once its head arrives.
  const targets = [];
  const server = createTcpServer((socket) => {
    sockets.add(socket);
    socket.once("data", (head) => targets.push(String(head).split(" ")[1]));
    socket.on("error", () => {});
    socket.on("close", () => sockets.delete(socket));
  });
  await listen(server);
  server.unref();
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    // Requests for documents: the host's own health checks of the server, which it starts by itself, aside.
    documentRequests: () => targets.filter((target) => !target.startsWith("/healthcheck")).length,
    close: () => {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
