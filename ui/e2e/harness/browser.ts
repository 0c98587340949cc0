/** How the browser tests start Chromium: headless, in software, with nothing reaching out to the network. */
export const BROWSER_LAUNCH = {
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    // Software WebGL is all a headless machine without a GPU has; allow it explicitly.
    "--enable-unsafe-swiftshader",
  ],
};

/** Where the browser shared by a whole run listens (set by harness/browserServer.ts). */
export const BROWSER_SERVER_VARIABLE = "TESSARY_E2E_BROWSER";
