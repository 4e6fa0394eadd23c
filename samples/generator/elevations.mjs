// The south elevation and the cross section. Heights are negative, as y runs downwards.

import { address, architectSheet, caption, dimensions, gridLines, markup, range, tree } from './drafting.mjs';
import { BAYS, CORRIDOR, DEPTH, ENTRANCE, LENGTH, OUTER_WALL, WALL_FILL, WINDOWS } from './plans.mjs';

const STOREY = 3.5;
const ROOF = 2 * STOREY;
const PARAPET = ROOF + 0.7;
const GLASS = { fill: '#cfe6f5' };

function levels(sheet, x) {
    sheet.pen('Annotation', '#000000', 0.25, () => {
        for (const [height, page] of [[0, 'ground'], [STOREY, 'first'], [ROOF]]) {
            const mark = () => {
                sheet.polygon([[x, -height], [x - 0.2, -height - 0.3], [x + 0.2, -height - 0.3]], { fill: '#000000' });
                sheet.line([x - 0.4, -height], [x + 1.6, -height]);
                sheet.text(x + 0.3, -height - 0.12, 6, `+${height.toFixed(3)}`);
            };
            if (page) sheet.within('link', { href: address(page), description: 'The plan of this floor' }, mark);
            else mark();
        }
    });
}

function ground(sheet, from, to) {
    sheet.pen('Site', '#000000', 1, () => sheet.line([from, 0], [to, 0]));
    sheet.pen('Site', '#8c8c8c', 0.18, () => {
        for (let x = from + 0.3; x < to; x += 0.3) sheet.line([x, 0], [x - 0.3, 0.3]);
    });
}

function glazing(sheet, x, y, width, height, panes) {
    sheet.rect(x, y, width, height, { fill: '#55606b' });
    for (const pane of range(panes, x, width / panes)) sheet.rect(pane + 0.05, y + 0.05, width / panes - 0.1, height - 0.1, GLASS);
}

function elevation(sheet) {
    sheet.add('view', { name: 'South elevation', ...sheet.area(-3.5, -10.5, 35, 13) });
    gridLines(sheet, range(6, 1), BAYS, -9, -PARAPET);
    sheet.pen('Walls', '#000000', 0.5, () => {
        sheet.rect(-0.18, -PARAPET, LENGTH + 0.36, PARAPET, { fill: '#e9cdb8' });
        sheet.rect(-0.28, -PARAPET - 0.12, LENGTH + 0.56, 0.12, { fill: WALL_FILL });
    });
    sheet.pen('Brickwork', '#cfa98d', 0.13, () => {
        for (const y of range(25, 0.3, 0.3)) sheet.line([-0.18, -y], [LENGTH + 0.18, -y]);
    });
    sheet.pen('Windows', '#000000', 0.25, () => {
        for (const floor of [0, STOREY]) for (const [x, width] of WINDOWS) {
            if (floor === 0 && x > 12 && x < 18) continue;
            glazing(sheet, x, -floor - 2.7, width, 1.8, 2);
            sheet.rect(x - 0.08, -floor - 0.9, width + 0.16, 0.08, { fill: '#ffffff' });
        }
    });
    sheet.pen('Doors', '#000000', 0.25, () => {
        glazing(sheet, ENTRANCE[0], -2.5, ENTRANCE[1], 2.5, 2);
        sheet.rect(13, -2.85, 4, 0.2, { fill: WALL_FILL });
        sheet.centred(15, -3.05, 9, 'HARBOUR LANE', { 'font-weight': 'bold' });
    });
    ground(sheet, -3, LENGTH + 0.9);
    levels(sheet, -2.6);
    markup(sheet, {
        id: 'E-1', label: 'Light the sign', author: 'P. Ferreira', created: '2024-03-20T11:00:00.000Z',
        history: ['20 March: raised by P. Ferreira', '21 March: cable route agreed'], notes: 'Supply from board DB-G.',
        labelOffset: [3.6, -0.1],
    }, [12.7, -3.6, 4.6, 1.1]);
}

function section(sheet) {
    sheet.add('view', { name: 'Section A', ...sheet.area(-4, -10.5, 25, 13.5) });
    gridLines(sheet, 'ABCD', [0, ...CORRIDOR, DEPTH], -8.8, 0);
    ground(sheet, -3, DEPTH + 10);
    sheet.pen('Walls', '#000000', 0.35, () => {
        for (const level of [0, STOREY, ROOF]) sheet.rect(0, -level, DEPTH, 0.3);
        for (const x of [0, DEPTH]) {
            for (const [top, bottom] of [[PARAPET, STOREY + 2.7], [STOREY + 0.9, 2.7], [0.9, -0.8]]) {
                sheet.rect(x - OUTER_WALL / 2, -top, OUTER_WALL, top - bottom);
            }
        }
        for (const x of CORRIDOR) sheet.rect(x - 0.07, -ROOF, 0.14, ROOF + 0.8);
        for (const x of [0, ...CORRIDOR, DEPTH]) sheet.rect(x - 0.55, 0.8, 1.1, 0.35, { fill: '#b9bcc2' });
    }, WALL_FILL);
    for (const floor of [0, STOREY]) {
        sheet.pen('Windows', '#2a7fb8', 0.25, () => {
            for (const x of [0, DEPTH]) sheet.rect(x - 0.06, -floor - 2.7, 0.12, 1.8, GLASS);
            for (const [x, width] of [[2, 3], [7.3, 1.4], [11, 3]]) sheet.rect(x, -floor - 2.7, width, 1.8, { fill: '#eef7fc' });
        });
        sheet.pen('Furniture', '#6b5b45', 0.3, () => {
            sheet.line([0.18, -floor - 2.9], [DEPTH - 0.18, -floor - 2.9]);
            for (const x of [2.2, 10.9, 12.4, 13.9]) {
                sheet.line([x + 0.1, -floor], [x + 0.1, -floor - 0.7], [x + 1.3, -floor - 0.7], [x + 1.3, -floor]);
                sheet.rect(x, -floor - 0.75, 1.4, 0.05);
            }
        });
    }
    sheet.pen('Site', '#4d7c3a', 0.3, () => {
        for (const [x, size] of [[DEPTH + 4.5, 1.9], [DEPTH + 8.3, 1.3]]) {
            sheet.rect(x - 0.1, -size * 1.4, 0.2, size * 1.4, { fill: '#8a6f4d', stroke: '#6b5b45' });
            tree(sheet, [x, -size * 2.2], size);
        }
    });
    levels(sheet, -2.6);
    dimensions(sheet, [-ROOF, -STOREY, 0], DEPTH + 1.2, true);
}

export function elevations() {
    const sheet = architectSheet('elevations', ['1. Levels are in metres above the', 'finished ground floor.', '2. Facing brick, stretcher bond.']);
    sheet.place(90, 222, { scale: 20 }, () => elevation(sheet));
    caption(sheet, 90, 256, 'South elevation');
    sheet.place(90, 508, { scale: 20 }, () => section(sheet));
    caption(sheet, 90, 560, 'Section A');
    return sheet;
}
