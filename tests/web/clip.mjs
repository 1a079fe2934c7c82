// The fake camera's clip for the browser tests: a marker clip from
// ar_clip_maker (monochrome) made into the 4:2:0 colour clip Chromium's fake
// camera plays, with a magenta square painted above the marker, so that a
// screenshot shows whether the camera picture is drawn and the game sees
// whether the marker is found.

import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';

import { launchChromium } from './cdp.mjs';

// 320×240 frames, of which a portrait screen shows the middle 135 columns
// (92 to 227); the square sits clear of the start popup, which covers the
// middle of the screen and dims everything else.
export const ClipSize = { width: 320, height: 240 };
const Square = { left: 120, right: 200, top: 44, bottom: 80 };
const Magenta = { y: 105, u: 212, v: 234 };

// Writes `file` with `frames` frames showing marker `id` below the square.
export function writeMarkerClip(clipMaker, file, id, frames = 60) {
  const { width, height } = ClipSize;
  execFileSync(clipMaker, [file + '.mono', `${width}x${height}`, '30', '1', `${frames}:${id}@160,160,60`]);
  colourClip(file, ClipSize, 1);
}

// Turns FILE.mono into FILE: the same luma, neutral chroma, the square
// painted (its place and size scaled by `scale`). `shake(frame)` moves the
// whole picture by whole pixels, as a hand-held camera does.
function colourClip(file, { width, height }, scale, shake = () => ({ x: 0, y: 0 })) {
  const bytes = readFileSync(file + '.mono');
  const headerEnd = bytes.indexOf(0x0a) + 1;
  const lumaSize = width * height;
  const chromaSize = (width / 2) * (height / 2);
  const inSquare = (x, y) => x >= scale * Square.left && x < scale * Square.right && y >= scale * Square.top &&
    y < scale * Square.bottom;
  const parts = [Buffer.from(`YUV4MPEG2 W${width} H${height} F30:1 Ip A1:1 C420jpeg\n`)];
  const frameHeader = Buffer.from('FRAME\n');
  for (let at = headerEnd; at < bytes.length; at += frameHeader.length + lumaSize) {
    const frame = Buffer.alloc(lumaSize + 2 * chromaSize, 128);
    const luma = at + frameHeader.length;
    const { x: dx, y: dy } = shake(parts.length / 2);
    for (let y = 0; y < height; ++y) {
      const from = Math.min(height - 1, Math.max(0, y + dy));
      for (let x = 0; x < width; ++x) frame[y * width + x] = bytes[luma + from * width + Math.min(width - 1, Math.max(0, x + dx))];
    }
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        if (inSquare(x, y)) frame[y * width + x] = Magenta.y;
      }
    }
    for (let y = 0; y < height / 2; ++y) {
      for (let x = 0; x < width / 2; ++x) {
        if (!inSquare(2 * x, 2 * y)) continue;
        frame[lumaSize + y * (width / 2) + x] = Magenta.u;
        frame[lumaSize + chromaSize + y * (width / 2) + x] = Magenta.v;
      }
    }
    parts.push(frameHeader, frame);
  }
  writeFileSync(file, Buffer.concat(parts));
}

// Pixels of the square's colour in a decoded screenshot, also where a popup
// dims it: red and blue well above green, which no grey and no colour of the
// game's palette has.
export function countMagenta({ rgba }) {
  let count = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    if (rgba[i] - rgba[i + 1] > 70 && rgba[i + 2] - rgba[i + 1] > 70) ++count;
  }
  return count;
}

// A clip in which marker `id` steps sideways every second frame, back and
// forth, so that the picture keeps changing where the marker is.
// Twice the test clip's size, the camera's usual 640×480.
export function writeMovingMarkerClip(clipMaker, file, id) {
  const size = { width: 2 * ClipSize.width, height: 2 * ClipSize.height };
  const segments = [];
  for (let step = 0; step < 30; ++step) segments.push(`2:${id}@${260 + 8 * Math.abs(15 - step)},320,120`);
  execFileSync(clipMaker, [file + '.mono', `${size.width}x${size.height}`, '30', '1', ...segments]);
  colourClip(file, size, 2, (frame) => ({ x: Math.round(6 * Math.sin(frame / 4)), y: Math.round(4 * Math.cos(frame / 5)) }));
}

// Chromium at the portrait size of the game's screenshots, its only camera
// the fake one playing `clip`.
export function launchWithClip(clip, extraFlags = []) {
  return launchChromium([
    '--window-size=540,960',
    '--use-fake-ui-for-media-stream',
    '--use-fake-device-for-media-stream',
    `--use-file-for-fake-video-capture=${clip}`,
    ...extraFlags,
  ]);
}
