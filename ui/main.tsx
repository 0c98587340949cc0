import React from "react";
import { createRoot } from "react-dom/client";
import "./assets/style.css";

function App() {
  return <div id="app">Tessary App</div>;
}

createRoot(document.getElementById("root")!).render(
  <React.StrictMode>
    <App />
  </React.StrictMode>,
);
