import React from "react";
import { createRoot } from "react-dom/client";
import { Provider } from "react-redux";
import "./assets/style.css";
import { createAppStore } from "./store";
import { CameraProvider } from "./scene/camera/CameraProvider";
import { SceneCanvas } from "./scene/SceneCanvas";

// One store for the whole page, created before anything is drawn.
const store = createAppStore(window.localStorage);

createRoot(document.getElementById("root")!).render(
  <React.StrictMode>
    <Provider store={store}>
      <CameraProvider>
        <SceneCanvas />
      </CameraProvider>
    </Provider>
  </React.StrictMode>,
);
