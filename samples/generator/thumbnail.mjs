// Paints outlines into a small PNG picture.

import { deflateSync } from 'node:zlib';

const LONGER_SIDE = 220;
const OVERSAMPLING = 3;

const rgb = (colour) => Buffer.from({ black: '000000', white: 'ffffff' }[colour] ?? colour.slice(1), 'hex');

function crc32(bytes) {
    let crc = ~0;
    for (const byte of bytes) {
        crc ^= byte;
        for (let bit = 0; bit < 8; bit++) crc = (crc >>> 1) ^ (crc & 1 ? 0xedb88320 : 0);
    }
    return ~crc >>> 0;
}

function bigEndian(number) {
    const bytes = Buffer.alloc(4);
    bytes.writeUInt32BE(number);
    return bytes;
}

function chunk(type, data) {
    const body = Buffer.concat([Buffer.from(type), data]);
    return Buffer.concat([bigEndian(data.length), body, bigEndian(crc32(body))]);
}

function png(width, height, rows) {
    const eightBitRgb = Buffer.from([8, 2, 0, 0, 0]);
    return Buffer.concat([
        Buffer.from('89504e470d0a1a0a', 'hex'),
        chunk('IHDR', Buffer.concat([bigEndian(width), bigEndian(height), eightBitRgb])),
        chunk('IDAT', deflateSync(Buffer.concat(rows.flatMap((row) => [Buffer.of(0), row])), { level: 9 })),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

function fill(edges, height, plot) {
    for (let y = 0.5; y < height; y++) {
        const crossings = edges
            .filter(([from, to]) => from[1] < y !== to[1] < y)
            .map(([[x0, y0], [x1, y1]]) => x0 + ((x1 - x0) * (y - y0)) / (y1 - y0))
            .sort((a, b) => a - b);
        for (let i = 0; i + 1 < crossings.length; i += 2) {
            for (let x = crossings[i]; x < crossings[i + 1]; x++) plot(x, y);
        }
    }
}

function stroke(edges, plot) {
    for (const [[x0, y0], [x1, y1]] of edges) {
        const steps = Math.ceil(Math.hypot(x1 - x0, y1 - y0)) || 1;
        for (let i = 0; i <= steps; i++) plot(x0 + ((x1 - x0) * i) / steps, y0 + ((y1 - y0) * i) / steps);
    }
}

export function thumbnail(sheet, shapes) {
    const scale = LONGER_SIDE / Math.max(sheet.width, sheet.height);
    const [width, height] = [Math.round(sheet.width * scale), Math.round(sheet.height * scale)];
    const [fineWidth, fineHeight] = [width * OVERSAMPLING, height * OVERSAMPLING];
    const fine = new Array(fineWidth * fineHeight).fill(rgb(sheet.paper ?? 'white'));
    const plotter = (colour) => (x, y) => (fine[Math.floor(y) * fineWidth + Math.floor(x)] = colour);

    for (const shape of shapes) {
        const points = shape.outline.map((point) => point.map((value) => value * scale * OVERSAMPLING));
        const edges = points.slice(1).map((point, i) => [points[i], point]);
        if (shape.fill !== 'none') fill(edges, fineHeight, plotter(rgb(shape.fill)));
        if (shape.stroke !== 'none') stroke(edges, plotter(rgb(shape.stroke)));
    }

    const average = (x, y, channel) => {
        let sum = 0;
        for (let dy = 0; dy < OVERSAMPLING; dy++) {
            for (let dx = 0; dx < OVERSAMPLING; dx++) {
                sum += fine[(y * OVERSAMPLING + dy) * fineWidth + x * OVERSAMPLING + dx][channel];
            }
        }
        return sum / OVERSAMPLING ** 2;
    };
    const row = (y) => Buffer.from(Array.from({ length: width * 3 }, (_, i) => average(Math.floor(i / 3), y, i % 3)));
    return png(width, height, Array.from({ length: height }, (_, y) => row(y)));
}
