// What the sheets of the set have in common. Buildings are drawn in metres.

import { onCircle, Sheet } from './sheet.mjs';

export const PROJECT = 'Harbour Lane Offices';
export const BOLD = { 'font-weight': 'bold' };
export const BLUE = '#1c5d99';

export const SHEETS = [
    { id: 'ground', number: 'A-101', name: 'Ground floor', scale: '1:50', about: 'Reception, canteen and offices' },
    { id: 'first', number: 'A-102', name: 'First floor', scale: '1:50', about: 'Studios and meeting rooms' },
    { id: 'elevations', number: 'A-201', name: 'Elevation and section', scale: '1:50', about: 'South front, section A' },
    { id: 'power', number: 'E-601', name: 'Power distribution', scale: 'none', about: 'Single-line diagram' },
    { id: 'register', number: 'G-001', name: 'Drawing register', scale: 'none', about: 'The sheets of this issue' },
];

export const range = (count, from = 0, step = 1) => Array.from({ length: count }, (_, i) => from + i * step);
export const address = (page, view) => `?doctype=mivra&page=${page}${view ? `&view=${encodeURIComponent(view)}` : ''}`;

export function newSheet(id, paper) {
    const entry = SHEETS.find((candidate) => candidate.id === id);
    const sheet = new Sheet({ id, name: entry.name, ...paper });
    if (!paper.document) sheet.property('description', entry.about);
    sheet.property('Number', entry.number, 'Drawing');
    sheet.property('Scale', entry.scale, 'Drawing');
    sheet.property('Revision', 'C', 'Drawing');
    sheet.property('Issued', '2024-03-18T09:30:00.000Z', 'Issue');
    sheet.property('Drawn by', 'M. Okafor', 'Issue');
    sheet.property('Checked by', 'L. Brandt', 'Issue');
    sheet.property('Template', 'office-3', 'hidden');
    return { sheet, entry };
}

// An A1 sheet with its border and title strip.
export function architectSheet(id, notes) {
    const { sheet, entry } = newSheet(id, { width: 841, height: 594, units: 'mm' });
    sheet.add('view', { name: 'initial', ...sheet.area(0, 0, 841, 594) });
    sheet.add('view', { name: 'Title block', ...sheet.area(690, 390, 150, 204) });
    sheet.pen('Title block', '#000000', 0.7, () => {
        sheet.rect(15, 10, 816, 574);
        sheet.line([716, 10], [716, 584]);
        for (const y of [200, 310, 400, 460, 505, 540]) sheet.line([716, y], [831, y]);
        sheet.line([773, 505], [773, 540]);

        sheet.text(722, 26, 7, 'NOTES', BOLD);
        notes.forEach((note, i) => sheet.text(722, 40 + i * 10, 5.5, note));
        sheet.text(722, 216, 7, 'SHEETS', BOLD);
        SHEETS.forEach((other, i) => {
            const write = (style) => sheet.text(722, 232 + i * 14, 6, `${other.number} ${other.name}`, style);
            const link = { href: address(other.id), description: `Go to ${other.name}` };
            if (other === entry) write(BOLD);
            else sheet.within('link', link, () => write({ fill: BLUE }));
        });
        sheet.text(722, 326, 7, 'REVISIONS', BOLD);
        ['A 2023-11-06 Planning', 'B 2024-01-22 Tender', 'C 2024-03-18 Construction'].forEach((revision, i) =>
            sheet.text(722, 342 + i * 12, 5.5, revision));

        sheet.within('link', {}, () => {
            sheet.add('url', { href: 'https://www.example.com/', description: "The architects' web site" });
            sheet.add('url', { href: 'mailto:studio@example.com', description: 'Write to the architects' });
            sheet.polygon([[724, 444], [724, 426], [736, 414], [748, 426], [748, 444]], { fill: BLUE, stroke: 'none' });
            sheet.text(754, 428, 8.5, 'Okafor & Brandt', BOLD);
            sheet.text(754, 441, 6.5, 'Architects', { 'font-style': 'italic' });
        });
        sheet.text(722, 478, 7.5, PROJECT);
        sheet.text(722, 495, 9, entry.name, BOLD);
        [['Scale at A1', entry.scale], ['Date', '2024-03-18']].forEach(([label, value], i) => {
            sheet.text(722 + i * 57, 516, 4.5, label);
            sheet.text(722 + i * 57, 531, 8, value);
        });
        sheet.text(722, 571, 22, entry.number, BOLD);
        sheet.text(825, 571, 9, 'Rev C', { 'text-anchor': 'end' });
    });
    return sheet;
}

export function caption(sheet, x, y, title) {
    sheet.pen('Annotation', '#000000', 0.7, () => {
        sheet.text(x, y, 11, title.toUpperCase(), BOLD);
        sheet.line([x, y + 4], [x + title.length * 7.6, y + 4]);
    });
}

export function gridLines(sheet, labels, positions, from, to, turned = false) {
    const at = (along, across) => (turned ? [across, along] : [along, across]);
    sheet.pen('Grid', '#c98383', 0.18, () => positions.forEach((position, i) => {
        for (let dash = from; dash < to; dash += 1.2) sheet.line(at(position, dash), at(position, Math.min(dash + 0.9, to)));
        const [x, y] = at(position, from - 0.4);
        sheet.circle([x, y], 0.4, { 'stroke-width': 0.35 });
        sheet.centred(x, y + 0.15, 8, labels[i], { fill: '#a03c3c' });
    }));
}

export function dimensions(sheet, positions, offset, turned = false) {
    const at = (along, across) => (turned ? [across, along] : [along, across]);
    sheet.pen('Dimensions', BLUE, 0.25, () => {
        sheet.line(at(positions[0] - 0.2, offset), at(positions.at(-1) + 0.2, offset));
        positions.forEach((position, i) => {
            sheet.line(at(position - 0.12, offset + 0.12), at(position + 0.12, offset - 0.12));
            if (i === 0) return;
            const length = Math.round((position - positions[i - 1]) * 1000);
            sheet.centred(...at((position + positions[i - 1]) / 2, offset - 0.12), 6, length, turned ? { angle: -90 } : {});
        });
    });
}

export function tree(sheet, centre, radius) {
    const lobes = radius > 0.6 ? 12 : 8;
    sheet.cloud(range(lobes, 0, 360 / lobes).map((angle) => onCircle(centre, radius, angle)), { fill: '#dcebd0' });
    for (const angle of range(5, 20, 72)) sheet.line(centre, onCircle(centre, radius * 0.65, angle));
}

// A revision cloud around a rectangle, with its label.
export function markup(sheet, { id, label, status, author, created, history, notes, extra = {}, labelOffset }, area) {
    const [x, y, width, height] = area;
    const view = sheet.area(x - 2, y - 1.5, width + 4, height + 3.5);
    sheet.within('markup', { id, label, status, ...view, stroke: '#d81e1e', 'stroke-width': 0.8, fill: 'none' }, () => {
        sheet.property('Author', author);
        sheet.property('Created', created);
        sheet.property('Modified', '2024-03-21T15:10:00.000Z');
        sheet.property('History', history.join('\n'));
        sheet.property('Notes', `[${author}]\n${notes}`);
        for (const [name, value] of Object.entries(extra)) sheet.property(name, value, 'Review');

        const corners = [[x, y], [x + width, y], [x + width, y + height], [x, y + height]];
        sheet.cloud(corners.flatMap(([x0, y0], i) => {
            const [x1, y1] = corners[(i + 1) % 4];
            const count = Math.round(Math.hypot(x1 - x0, y1 - y0) / 0.45);
            return range(count, 0, 1 / count).map((part) => [x0 + (x1 - x0) * part, y0 + (y1 - y0) * part]);
        }));
        const [right, down] = labelOffset ?? [0, height / 2 + 0.6];
        sheet.centred(x + width / 2 + right, y + height / 2 + down, 6.5, label, BOLD);
    });
}
