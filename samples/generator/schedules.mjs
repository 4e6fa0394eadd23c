// The sheets that are not to scale.

import { address, BLUE, BOLD, newSheet, PROJECT, range, SHEETS } from './drafting.mjs';

const CIRCUITS = [
    ['DB-G', 'Ground floor', 100, 'ground'], ['DB-1', 'First floor', 100, 'first'], ['DB-K', 'Canteen', 63, 'ground'],
    ['HP-1', 'Heat pump', 63], ['AHU-1', 'Ventilation', 32], ['EV-1', 'Car charging', 40],
];

// In inches, on black paper, as an engineer's program leaves it.
export function powerDiagram({ withLinks = true } = {}) {
    const { sheet, entry } = newSheet('power', { width: 17, height: 11, units: 'in', paper: '#000000' });
    const [white, cyan, yellow, green] = ['#ffffff', '#00d0e0', '#f0d000', '#30d060'];
    const breaker = (x, top, bottom, amperes) => {
        const middle = (top + bottom) / 2;
        sheet.line([x, top], [x, middle - 0.2]);
        sheet.line([x - 0.18, middle - 0.18], [x, middle + 0.2], [x, bottom]);
        for (const turn of [45, 135]) sheet.place(x, middle - 0.2, { turn }, () => sheet.line([-0.08, 0], [0.08, 0]));
        sheet.text(x + 0.18, middle + 0.06, 0.17, `${amperes} A`, { fill: white });
    };

    sheet.add('view', { name: 'Supply', ...sheet.area(5.5, 0.6, 6, 4.6) });
    sheet.pen('Title block', white, 0.02, () => {
        sheet.rect(0.4, 0.4, 16.2, 10.2);
        sheet.rect(10.6, 9.5, 6, 1.1);
        sheet.line([14.6, 9.5], [14.6, 10.6]);
        sheet.text(10.8, 9.92, 0.22, PROJECT);
        sheet.text(10.8, 10.35, 0.3, entry.name, BOLD);
        sheet.centred(15.6, 10.22, 0.5, entry.number, BOLD);
    });
    sheet.pen('Supply', cyan, 0.02, () => {
        sheet.polygon([[8.35, 0.9], [8.65, 0.9], [8.5, 1.15]]);
        sheet.text(8.9, 1.1, 0.2, 'Utility, 11 kV');
        sheet.line([8.5, 1.15], [8.5, 1.6]);
        for (const y of [1.95, 2.4]) sheet.circle([8.5, y], 0.35);
        sheet.text(9.05, 2.25, 0.2, 'T1: 315 kVA, 400 V');
        sheet.line([8.5, 2.75], [8.5, 3]);
        sheet.rect(8.2, 3, 0.6, 0.4);
        sheet.centred(8.5, 3.27, 0.18, 'kWh');
        breaker(8.5, 3.4, 4.8, 400);
    });
    sheet.pen('Busbar', yellow, 0.07, () => {
        sheet.line([1.6, 4.8], [15.4, 4.8]);
        sheet.text(1.6, 4.55, 0.22, 'Main switchboard, 3 × 400 V, 50 Hz', BOLD);
    });
    range(CIRCUITS.length, 2.5, 2.4).forEach((x, i) => {
        const [id, load, amperes, plan] = CIRCUITS[i];
        sheet.within('object', { id }, () => {
            sheet.property('Serves', load);
            sheet.property('Rating', amperes, 'Protection', 'A');
        });
        sheet.pen('Circuits', green, 0.02, () => {
            sheet.within('node', { object: id }, () => {
                sheet.circle([x, 4.8], 0.07, { fill: green });
                breaker(x, 4.8, 7.2, amperes);
                if (plan) sheet.rect(x - 0.55, 7.2, 1.1, 0.9);
                else sheet.circle([x, 7.65], 0.45);
                sheet.centred(x, 7.72, 0.2, id, BOLD);
            });
            if (plan && withLinks) sheet.within('link', { href: address(plan) }, () => sheet.centred(x, 8.5, 0.2, load, { fill: cyan }));
            else sheet.centred(x, 8.5, 0.2, load, { fill: white });
        });
    });
    return sheet;
}

export function register() {
    const { sheet } = newSheet('register', { width: 210, height: 297, units: 'mm', paper: '#fffdf5', document: 'true' });
    sheet.rect(0, 0, 210, 62, { fill: BLUE });
    sheet.text(20, 34, 12, PROJECT, { fill: '#ffffff', ...BOLD });
    sheet.text(20, 48, 6.5, 'Drawing register, revision C', { fill: '#ffffff' });
    sheet.pen(undefined, '#000000', 0.25, () => {
        const row = (y, cells, style) => [22, 44, 104, 172].forEach((x, i) => sheet.text(x, y, 4, cells[i], style));
        sheet.rect(20, 80, 170, 11, { fill: '#e8e4d4' });
        row(87, ['Number', 'Title', 'Content', 'Scale'], BOLD);
        SHEETS.forEach((entry, i) => {
            sheet.rect(20, 91 + i * 11, 170, 11);
            sheet.within('link', { href: `#,${entry.id}`, description: `Go to ${entry.name}` }, () => {
                sheet.rect(20, 91 + i * 11, 170, 11, { stroke: 'none' });
                row(98 + i * 11, [entry.number, entry.name, entry.about, entry.scale]);
            });
        });
        const notes = { href: '?section=documents&resource=issue-notes.txt', description: 'Open the embedded file' };
        sheet.within('link', notes, () => sheet.text(20, 165, 4.5, 'Notes on this issue', { fill: BLUE }));
        sheet.line([20, 270], [190, 270]);
        sheet.text(20, 278, 4, 'Okafor & Brandt Architects · issued for construction on 18 March 2024');
    });
    return sheet;
}
