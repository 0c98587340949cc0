import { ShaderMaterial, Vector2, type Texture } from "three";

/**
 * Shows `map` in screen space: each fragment takes the texel at its own position on the canvas, so
 * a mesh drawn with it looks like an opening onto whatever was drawn into `map` from the same camera.
 */
export function screenSpaceMaterial(map: Texture | null): ShaderMaterial {
  return new ShaderMaterial({
    uniforms: { map: { value: map }, resolution: { value: new Vector2(1, 1) } },
    vertexShader: /* glsl */ `
      void main() {
        gl_Position = projectionMatrix * modelViewMatrix * vec4(position, 1.0);
      }
    `,
    fragmentShader: /* glsl */ `
      uniform sampler2D map;
      uniform vec2 resolution;
      void main() {
        gl_FragColor = texture2D(map, gl_FragCoord.xy / resolution);
        // The off-screen image holds linear colour; convert like every other material on screen.
        #include <colorspace_fragment>
      }
    `,
  });
}
