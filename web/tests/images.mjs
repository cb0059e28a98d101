// Pixels out of the files the tests compare: binary PPM and PNG (8-bit RGB or
// RGBA, not interlaced, as Chromium writes them).

import { inflateSync } from 'node:zlib';

export function readPpm(buffer) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(buffer.toString('latin1', 0, 64));
  if (!header) {
    throw new Error('not a binary PPM with 8-bit samples');
  }
  return {
    width: Number(header[1]),
    height: Number(header[2]),
    rgb: buffer.subarray(header[0].length),
  };
}

// RGB samples out of RGBA ones; throws if any pixel is not opaque.
export function rgbOf(rgba) {
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    if (rgba[i + 3] !== 255) {
      throw new Error(`pixel ${i / 4} has alpha ${rgba[i + 3]}`);
    }
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return rgb;
}

export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < Math.min(a.length, b.length); i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
      ++count;
    }
  }
  return count + Math.abs(a.length - b.length) / 3;
}

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the five PNG row filters in place; returns the raw samples.
function unfilter(data, height, stride, bytesPerPixel) {
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const type = data[y * (stride + 1)];
    const row = data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= bytesPerPixel ? out[y * stride + x - bytesPerPixel] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const corner = y > 0 && x >= bytesPerPixel ? out[(y - 1) * stride + x - bytesPerPixel] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, corner)][type];
      out[y * stride + x] = (row[x] + predictor) & 0xff;
    }
  }
  return out;
}

export function decodePng(buffer) {
  let offset = 8;
  let header = null;
  const chunks = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
        colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') {
      chunks.push(body);
    }
    offset += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[header.colour];
  if (header.depth !== 8 || !channels || header.interlace !== 0) {
    throw new Error(`unsupported PNG layout ${JSON.stringify(header)}`);
  }
  const samples = unfilter(inflateSync(Buffer.concat(chunks)), header.height,
    header.width * channels, channels);
  const rgb = channels === 3 ? samples : rgbOf(samples);
  return { width: header.width, height: header.height, rgb };
}

// A picture's digest as the golden frame table writes it: 64-bit FNV-1a over each
// pixel's colour 0x00BBGGRR as four little-endian bytes, that is its R, G, B
// samples and a zero in place of the alpha. The product by 2^40 + 0x1B3 modulo
// 2^64 is made in two 32-bit halves.
export function frameDigest(rgba) {
  let high = 0xcbf29ce4;
  let low = 0x84222325;
  for (let i = 0; i < rgba.length; ++i) {
    const mixed = (low ^ (i % 4 === 3 ? 0 : rgba[i])) >>> 0;
    const product = mixed * 0x1b3;  // below 2^41: exact
    high = (Math.imul(high, 0x1b3) + Math.floor(product / 0x100000000) + (mixed << 8)) >>> 0;
    low = product >>> 0;
  }
  return [high, low].map((half) => half.toString(16).padStart(8, '0')).join('');
}
