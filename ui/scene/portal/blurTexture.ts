import { SRGBColorSpace, TextureLoader } from "three";
import blurUrl from "../../assets/blur.png";

/** Decoded once, when the interface starts, and shared by every portal preview. */
export const blurTexture = new TextureLoader().load(blurUrl);
blurTexture.colorSpace = SRGBColorSpace;
