import { Shape, ShapeGeometry } from "three";

/** Curve segments per corner; corners are small (0.05 units), so a few suffice. */
const CORNER_SEGMENTS = 6;

/**
 * A flat rectangle with rounded corners, centred on the origin in the xy-plane. Its UVs span 0..1
 * over the rectangle (a plain shape's UVs are its raw coordinates), so a texture fills it once.
 */
export function roundedRectGeometry(width: number, height: number, radius: number): ShapeGeometry {
  const r = Math.max(0, Math.min(radius, width / 2, height / 2));
  const x = -width / 2;
  const y = -height / 2;
  const shape = new Shape();
  shape.moveTo(x + r, y);
  shape.lineTo(x + width - r, y);
  shape.quadraticCurveTo(x + width, y, x + width, y + r);
  shape.lineTo(x + width, y + height - r);
  shape.quadraticCurveTo(x + width, y + height, x + width - r, y + height);
  shape.lineTo(x + r, y + height);
  shape.quadraticCurveTo(x, y + height, x, y + height - r);
  shape.lineTo(x, y + r);
  shape.quadraticCurveTo(x, y, x + r, y);
  const geometry = new ShapeGeometry(shape, CORNER_SEGMENTS);
  const pos = geometry.attributes.position;
  const uv = geometry.attributes.uv;
  for (let i = 0; i < pos.count; i++) {
    uv.setXY(i, width > 0 ? (pos.getX(i) - x) / width : 0, height > 0 ? (pos.getY(i) - y) / height : 0);
  }
  uv.needsUpdate = true;
  return geometry;
}
