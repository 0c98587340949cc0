import React from "react";
import { createRoot } from "react-dom/client";
import { Provider } from "react-redux";
import "./assets/style.css";
import { tellCrashRestart } from "./notice/crashRestart";
import { watchSecretStorage } from "./notice/secretStorage";
import { tellRollback } from "./shell/update/rollbackNotice";
import { createAppStore } from "./store";
import { flushSettingsOnHide } from "./store/flushOnHide";
import { BootSplash } from "./shell/splash/BootSplash";
import { provisioningWatch } from "./provisioning/provisioningWatch";
import { noticeWhenServerStops } from "./provisioning/serverStoppedNotice";

// One store for the whole page, created before anything is drawn.
const store = createAppStore(window.localStorage);
flushSettingsOnHide(store.flushSettings);
watchSecretStorage(store.dispatch);
void tellRollback(store.dispatch);
void tellCrashRestart(store.dispatch);
// From the start, so the launcher knows whether the document server is still being set up.
provisioningWatch.start();
// The document server is set up from the page's start, in the order its commands need; the boot splash shows
// how far it has come, and the toolbar's status once the workspace is there. Asked before the page has
// loaded, so that anything asked of the host later queues behind it.
void provisioningWatch.setUp();
noticeWhenServerStops(store.dispatch);

createRoot(document.getElementById("root")!).render(
  <React.StrictMode>
    <Provider store={store}>
      <BootSplash />
    </Provider>
  </React.StrictMode>,
);
