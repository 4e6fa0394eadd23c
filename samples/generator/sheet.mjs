// Builds the XML of one sheet, and remembers its outlines for the thumbnail.

import { thumbnail } from './thumbnail.mjs';

const escape = (text) => String(text).replace(/[&<>"]/g, (c) => `&${{ '&': 'amp', '<': 'lt', '>': 'gt', '"': 'quot' }[c]};`);
const round = (number) => +number.toFixed(3);

export function tag(name, attributes = {}, text) {
    const list = Object.entries(attributes)
        .filter(([, value]) => value !== undefined)
        .map(([key, value]) => ` ${key}="${escape(typeof value === 'number' ? round(value) : value)}"`);
    return text === undefined ? `<${name}${list.join('')}/>` : `<${name}${list.join('')}>${escape(text)}</${name}>`;
}

export const base64 = (bytes) => `\n${bytes.toString('base64').replace(/.{1,116}/g, '$&\n')}`;

export const onCircle = ([x, y], radius, degrees) => [
    x + radius * Math.cos((degrees * Math.PI) / 180),
    y + radius * Math.sin((degrees * Math.PI) / 180),
];

// Positions are in the units of the innermost `place`; line widths and font sizes are the sheet's.
export class Sheet {
    #lines = [];
    #shapes = [];
    #depth = 2;
    #hiddenLayers = new Set();
    #style = { stroke: 'none', fill: 'black' };
    #frame = { x: 0, y: 0, scale: 1, turn: 0 };

    constructor(attributes) {
        this.attributes = { ...attributes, 'font-family': 'Arial, sans-serif' };
    }

    add(name, attributes, text) {
        this.#lines.push('  '.repeat(this.#depth) + tag(name, attributes, text));
    }

    property(name, value, category, suffix) {
        if (String(value).includes('\n')) this.add('property', { name, category }, value);
        else this.add('property', { name, value, category, suffix });
    }

    hiddenLayer(name) {
        this.#hiddenLayers.add(name);
        this.add('layer', { name, visible: 'false' });
    }

    // The attributes x, y, width and height of a rectangle.
    area(x, y, width, height) {
        const [left, top] = this.#toSheet([x, y]);
        return { x: left, y: top, width: width * this.#frame.scale, height: height * this.#frame.scale };
    }

    within(name, attributes, draw) {
        const outer = this.#style;
        const indent = '  '.repeat(this.#depth++);
        this.#style = { ...outer, ...attributes };
        this.#lines.push(indent + tag(name, attributes).replace(/\/>$/, '>'));
        draw();
        this.#lines.push(`${indent}</${name}>`);
        this.#style = outer;
        this.#depth--;
    }

    pen(layer, stroke, width, draw, fill = 'none') {
        this.within('g', { layer, stroke, 'stroke-width': width, fill }, draw);
    }

    place(x, y, { scale = 1, turn = 0 }, draw) {
        const outer = this.#frame;
        const [left, top] = this.#toSheet([x, y]);
        this.#frame = { x: left, y: top, scale: outer.scale * scale, turn: outer.turn + turn };
        draw();
        this.#frame = outer;
    }

    line(...points) {
        this.#path(`M${points.map((point) => this.#format(point)).join(' ')}`, points, {});
    }

    polygon(points, style = {}) {
        this.#path(`M${points.map((point) => this.#format(point)).join(' ')}z`, [...points, points[0]], style);
    }

    rect(x, y, width, height, style) {
        this.polygon([[x, y], [x + width, y], [x + width, y + height], [x, y + height]], style);
    }

    // Clockwise, between two angles in degrees.
    arc(centre, radius, from, to, style = {}) {
        const at = (part) => onCircle(centre, radius, from + (to - from) * part);
        const r = round(radius * this.#frame.scale);
        const half = (part) => `A${r},${r} 0 0 1 ${this.#format(at(part))}`;
        const outline = Array.from({ length: 25 }, (_, i) => at(i / 24));
        this.#path(`M${this.#format(at(0))}${half(0.5)}${half(1)}${to - from === 360 ? 'z' : ''}`, outline, style);
    }

    circle(centre, radius, style) {
        this.arc(centre, radius, 0, 360, style);
    }

    // A closed outline of bulges from point to point: a tree, or a revision cloud.
    cloud(points, style = {}) {
        const bulges = points.map(([x0, y0], i) => {
            const [x1, y1] = points[(i + 1) % points.length];
            const [dx, dy] = [(y1 - y0) * 0.55, (x0 - x1) * 0.55];
            return [[x0 + dx, y0 + dy], [x1 + dx, y1 + dy], [x1, y1]];
        });
        const curves = bulges.map((bulge) => `C${bulge.map((point) => this.#format(point)).join(' ')}`);
        this.#path(`M${this.#format(points[0])}${curves.join('')}z`, [points[0], ...bulges.flat()], style);
    }

    text(x, y, size, text, style = {}) {
        const [left, top] = this.#toSheet([x, y]);
        const fill = this.#style.stroke === 'none' ? undefined : this.#style.stroke;
        this.add('text', { x: left, y: top, 'font-size': size, fill, ...style }, text);

        // In a thumbnail a text is a grey stroke.
        const length = String(text).length * size * 0.5;
        const start = left - length * ({ middle: 0.5, end: 1 }[style['text-anchor']] ?? 0);
        const outline = [[start, top - size / 3], [start + length, top - size / 3]];
        if (!style.angle) this.#remember(outline, { stroke: '#909090', fill: 'none' });
    }

    centred(x, y, size, text, style) {
        this.text(x, y, size, text, { 'text-anchor': 'middle', ...style });
    }

    toXml() {
        const lines = [`  ${tag('sheet', this.attributes).replace(/\/>$/, '>')}`, ...this.#lines];
        lines.push(`    ${tag('thumbnail', {}, base64(thumbnail(this.attributes, this.#shapes)))}`);
        return [...lines, '  </sheet>'].join('\n');
    }

    #toSheet([x, y]) {
        const [cos, sin] = onCircle([0, 0], this.#frame.scale, this.#frame.turn);
        return [this.#frame.x + x * cos - y * sin, this.#frame.y + x * sin + y * cos];
    }

    #format(point) {
        return this.#toSheet(point).map(round).join(',');
    }

    #path(d, outline, style) {
        this.add('path', { d, ...style });
        this.#remember(outline.map((point) => this.#toSheet(point)), style);
    }

    #remember(outline, style) {
        if (!this.#hiddenLayers.has(this.#style.layer)) this.#shapes.push({ outline, ...this.#style, ...style });
    }
}
