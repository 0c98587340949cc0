// Calls into the application's page through the bridge entry point, the way the interface does.
const INVOKE = `
  const [command, args, done] = arguments;
  const [ok, fail] = crypto.getRandomValues(new Uint32Array(2));
  const settle = (outcome) => { delete window["_" + ok]; delete window["_" + fail]; done(outcome); };
  window["_" + ok] = (value) => settle({ value });
  window["_" + fail] = (error) => settle({ error });
  window.__TESSARY_IPC__.postMessage({ cmd: command, callback: ok, error: fail, ...args });
`;

export function invoke(session, command, args = {}) {
  return session.executeAsync(INVOKE, command, args);
}
