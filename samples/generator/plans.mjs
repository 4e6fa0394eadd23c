// The two floor plans: a row of rooms on either side of a corridor.

import { address, architectSheet, BOLD, caption, dimensions, gridLines, markup, range, tree } from './drafting.mjs';

export const LENGTH = 30;
export const DEPTH = 16;
export const CORRIDOR = [7, 9];
export const BAYS = range(6, 0, 6);
export const WINDOWS = range(10, 0.6, 3).map((x) => [x, 1.8]);
export const ENTRANCE = [14, 2];
export const OUTER_WALL = 0.36;
export const WALL_FILL = '#4a4f57';

const ORIGIN = [90, 110];
const MM_PER_METRE = 20;
const ROOM_DEPTH = 7;
const INNER_WALL = 0.14;
const DOOR = 0.95;
const WHITE = { fill: '#ffffff' };

// Along the x axis, with gaps of [start, width].
function wall(sheet, length, thickness, gaps = []) {
    const edges = [-thickness / 2, ...gaps.flatMap(([start, width]) => [start, start + width]), length + thickness / 2];
    for (let i = 0; i < edges.length; i += 2) sheet.rect(edges[i], -thickness / 2, edges[i + 1] - edges[i], thickness);
}

function chair(sheet, x, y, turn) {
    sheet.place(x, y, { turn }, () => {
        sheet.rect(-0.21, -0.2, 0.42, 0.4, WHITE);
        sheet.arc([0, -0.05], 0.34, 40, 140);
    });
}

function desk(sheet, x, y, turn) {
    sheet.place(x, y, { turn }, () => {
        sheet.rect(-0.75, 0, 1.5, 0.75, WHITE);
        sheet.rect(-0.28, 0.12, 0.56, 0.05);
        sheet.rect(-0.22, 0.42, 0.44, 0.15);
        chair(sheet, 0, 1.05, 0);
    });
}

// Each draws from the room's outer corner, with y running towards the corridor.
const FURNISH = {
    desks(sheet, width) {
        for (const x of range(Math.floor(width / 3.8), 2.1, 3.9)) {
            for (const y of [1.4, 2.9, 4.4]) for (const turn of [90, 270]) desk(sheet, x, y, turn);
        }
    },
    office(sheet, width) {
        desk(sheet, width / 2, 2.2, 180);
        for (const side of [-0.4, 0.4]) chair(sheet, width / 2 + side, 2.6, 0);
        for (const y of [3.4, 4.2]) sheet.rect(width - 0.5, y, 0.4, 0.8, WHITE);
    },
    meeting(sheet, width) {
        const seats = Math.floor((width - 2) / 0.8);
        const left = width / 2 - seats * 0.4;
        sheet.rect(left, 2.2, seats * 0.8, 1.4, WHITE);
        for (const x of range(seats, left + 0.4, 0.8)) for (const [y, turn] of [[1.9, 180], [3.9, 0]]) chair(sheet, x, y, turn);
        sheet.rect(width - 0.2, 2, 0.08, 1.8);
    },
    canteen(sheet, width) {
        for (const x of range(4, 1.6, 2.5)) for (const y of [1.6, 4]) {
            sheet.circle([x, y], 0.5, WHITE);
            for (const turn of range(4, 45, 90)) sheet.place(x, y, { turn }, () => chair(sheet, 0, 0.75, 0));
        }
        sheet.rect(width - 0.75, 0.8, 0.65, 5.2, WHITE);
        for (const y of [1.4, 2, 4.2, 4.7]) sheet.circle([width - 0.42, y], 0.19);
    },
    reception(sheet) {
        for (const radius of [1.2, 1.75]) sheet.arc([0.6, 3.4], radius, -70, 70);
        for (const turn of [-70, 70]) sheet.place(0.6, 3.4, { turn }, () => sheet.line([1.2, 0], [1.75, 0]));
        chair(sheet, 1.3, 3.4, 90);
        for (const y of range(3, 2.2, 0.7)) sheet.rect(5.1, y, 0.7, 0.7, WHITE);
        sheet.circle([4.4, 3.25], 0.35, WHITE);
    },
    stair(sheet) {
        for (const y of range(11, 1.6, 0.28)) for (const x of [0.15, 1.6]) sheet.rect(x, y, 1.25, 0.28, WHITE);
        sheet.line([0.78, 4.7], [0.78, 0.9], [2.22, 0.9], [2.22, 4.5]);
        sheet.polygon([[2.22, 4.7], [2.1, 4.4], [2.34, 4.4]], { fill: '#6b5b45' });
    },
    toilets(sheet, width) {
        for (const y of range(4, 0.25, 1.05)) {
            sheet.rect(width - 1.6, y, 1.53, 1.05, WHITE);
            sheet.rect(width - 0.27, y + 0.3, 0.2, 0.45);
            sheet.circle([width - 0.47, y + 0.525], 0.2);
        }
        sheet.rect(0.07, 0.8, 0.5, 3.2, WHITE);
        for (const y of range(4, 1.2, 0.8)) sheet.circle([0.32, y], 0.17);
    },
};

const TINTS = { desks: '#eef4fb', office: '#eef4fb', meeting: '#fdf3e1', canteen: '#eef7ea', reception: '#fbeeee' };

// Rows are given from west to east as [name, width, furnishing]. The south row is the north row turned round.
function layOut(prefix, north, south) {
    const rooms = [];
    for (const [row, isNorth] of [[north, true], [south, false]]) {
        let x = 0;
        for (const [name, width, kind] of row) {
            const number = `${prefix}.${String(rooms.length + 1).padStart(2, '0')}`;
            const door = isNorth ? x + 0.3 : x + width - 0.3 - DOOR;
            rooms.push({ number, name, width, kind, x, isNorth, door, top: isNorth ? 0 : CORRIDOR[1] });
            x += width;
        }
    }
    return rooms;
}

function inRoom(sheet, room, draw) {
    if (room.isNorth) sheet.place(room.x, 0, {}, draw);
    else sheet.place(room.x + room.width, DEPTH, { turn: 180 }, draw);
}

function declareObjects(sheet, room) {
    sheet.within('object', { id: `Room ${room.number}` }, () => {
        sheet.property('Name', room.name, 'Identity');
        sheet.property('Number', room.number, 'Identity');
        sheet.property('Area', (room.width * ROOM_DEPTH).toFixed(1), 'Dimensions', 'm²');
        sheet.property('Ceiling height', 2900, 'Dimensions', 'mm');
        sheet.property('Floor', ['toilets', 'canteen', 'stair'].includes(room.kind) ? 'Tile' : 'Carpet', 'Finishes');
    });
    sheet.within('object', { id: `Door ${room.number}` }, () => {
        sheet.property('Leads to', room.name, 'Identity');
        sheet.property('Width', DOOR * 1000, 'Dimensions', 'mm');
        sheet.property('Height', 2100, 'Dimensions', 'mm');
        sheet.property('Fire rating', room.kind === 'stair' ? 'EI 60' : 'None', 'Performance');
    });
}

function drawRoom(sheet, room) {
    const node = (kind, draw) => sheet.within('node', { object: `${kind} ${room.number}` }, draw);
    sheet.pen('Rooms', 'none', 0, () => node('Room', () => sheet.rect(room.x, room.top, room.width, ROOM_DEPTH)),
        TINTS[room.kind] ?? '#f1f1f1');
    sheet.pen('Furniture', '#6b5b45', 0.25, () => inRoom(sheet, room, () => FURNISH[room.kind](sheet, room.width)));
    sheet.pen('Doors', '#8a4b12', 0.35, () => node('Door', () => inRoom(sheet, room, () => {
        sheet.rect(0.3, ROOM_DEPTH - DOOR, 0.05, DOOR);
        sheet.arc([0.3, ROOM_DEPTH], DOOR, -90, 0);
    })));
    sheet.pen('Room names', '#000000', 0, () => node('Room', () => {
        const [x, y] = [room.x + room.width / 2, room.isNorth ? 5.6 : 10.3];
        sheet.centred(x, y, 6.5, room.name, BOLD);
        sheet.centred(x, y + 0.35, 5, `${room.number} · ${room.width * ROOM_DEPTH} m²`);
    }));
    sheet.pen('Lighting', '#c78a00', 0.35, () => {
        for (const x of range(room.width / 3, room.x + 1.5, 3)) for (const y of range(3, room.top + 1.5, 2)) {
            sheet.circle([x, y], 0.25, { fill: '#fff3c4' });
            for (const turn of [45, 135]) sheet.place(x, y, { turn }, () => sheet.line([-0.25, 0], [0.25, 0]));
        }
    });
}

function drawShell(sheet, rooms, hasEntrance) {
    const southWindows = WINDOWS.filter(([x]) => !hasEntrance || x < 12 || x > 18);
    const southGaps = hasEntrance ? [...southWindows, ENTRANCE].sort((a, b) => a[0] - b[0]) : southWindows;
    const endWindows = [[2, 3], [7.3, 1.4], [11, 3]];
    const fronts = [
        [0, 0, 0, LENGTH, WINDOWS, WINDOWS],
        [0, DEPTH, 0, LENGTH, southGaps, southWindows],
        [0, 0, 90, DEPTH, endWindows, endWindows],
        [LENGTH, 0, 90, DEPTH, endWindows, endWindows],
    ];
    sheet.pen('Walls', '#000000', 0.35, () => {
        for (const [x, y, turn, length, gaps] of fronts) sheet.place(x, y, { turn }, () => wall(sheet, length, OUTER_WALL, gaps));
        CORRIDOR.forEach((y, i) => {
            const doors = rooms.filter((room) => room.isNorth === (i === 0)).map((room) => [room.door, DOOR]);
            sheet.place(0, y, {}, () => wall(sheet, LENGTH, INNER_WALL, doors));
        });
        for (const room of rooms.filter(({ x }) => x > 0)) {
            sheet.place(room.x, room.top, { turn: 90 }, () => wall(sheet, ROOM_DEPTH, INNER_WALL));
        }
        for (const x of BAYS) for (const y of [0, ...CORRIDOR, DEPTH]) sheet.rect(x - 0.22, y - 0.22, 0.44, 0.44, { fill: '#000000' });
    }, WALL_FILL);
    sheet.pen('Windows', '#2a7fb8', 0.3, () => {
        for (const [x, y, turn, , , windows] of fronts) sheet.place(x, y, { turn }, () => windows.forEach(([start, width]) => {
            sheet.rect(start, -OUTER_WALL / 2, width, OUTER_WALL, { fill: '#dff0fa' });
            sheet.line([start, 0], [start + width, 0]);
        }));
    });
}

function drawEntrance(sheet) {
    const [left, width] = ENTRANCE;
    sheet.pen('Site', '#8c8c8c', 0.25, () => {
        for (const x of range(6, left - 0.8, 0.6)) for (const y of range(3, DEPTH + 0.2, 0.6)) sheet.rect(x, y, 0.6, 0.6);
    });
    sheet.pen('Site', '#4d7c3a', 0.3, () => [2, 5.5, 9, 25, 28.3].forEach((x) => tree(sheet, [x, DEPTH + 2], 0.95)));
    sheet.pen('Doors', '#8a4b12', 0.35, () => sheet.within('node', {}, () => {
        for (const [x, from] of [[left, 0], [left + width, 90]]) {
            sheet.line([x, DEPTH], [x, DEPTH + width / 2]);
            sheet.arc([x, DEPTH], width / 2, from, from + 90);
        }
    }));
}

function annotate(sheet) {
    gridLines(sheet, range(6, 1), BAYS, -3, DEPTH + 0.8);
    gridLines(sheet, 'ABCD', [0, ...CORRIDOR, DEPTH], -2.4, LENGTH + 0.8, true);
    dimensions(sheet, BAYS, -1.2);
    dimensions(sheet, [0, LENGTH], -2.1);
    dimensions(sheet, [0, ...CORRIDOR, DEPTH], -1.2, true);
    const section = { href: address('elevations', 'Section A'), description: 'Section A on sheet A-201' };
    sheet.pen('Annotation', '#000000', 0.35, () => sheet.within('link', section, () => {
        sheet.line([21, DEPTH + 0.4], [21, DEPTH + 1.4]);
        sheet.polygon([[21, DEPTH + 1.25], [21.9, DEPTH + 2.1], [21, DEPTH + 2.95]], { fill: '#000000' });
        sheet.circle([21, DEPTH + 2.1], 0.62, WHITE);
        sheet.line([20.38, DEPTH + 2.1], [21.62, DEPTH + 2.1]);
        sheet.centred(21, DEPTH + 1.98, 8, 'A', BOLD);
        sheet.centred(21, DEPTH + 2.44, 5.5, 'A-201');
    }));
    sheet.pen('Annotation', '#000000', 0.35, () => {
        for (const metre of range(5)) sheet.rect(20 + metre, 21.6, 1, 0.2, { fill: metre % 2 ? '#ffffff' : '#000000' });
        for (const metre of range(6)) sheet.centred(20 + metre, 21.4, 5.5, metre === 5 ? '5 m' : metre);
        sheet.circle([28.5, 21.6], 0.9);
        sheet.polygon([[28.5, 20.7], [28.95, 22.35], [28.5, 21.95], [28.05, 22.35]], { fill: '#000000' });
        sheet.centred(28.5, 20.5, 8, 'N', BOLD);
    });
}

function floorPlan(id, rooms, views, markups) {
    const sheet = architectSheet(id, [
        '1. Dimensions are in millimetres,', 'to grid lines.', '2. Do not scale from this drawing.',
        '3. Stair doors are self-closing.', '4. Luminaires are on the layer', '“Lighting”, off when opened.',
    ]);
    const bottom = ORIGIN[1] + DEPTH * MM_PER_METRE;
    sheet.add('model-units', { matrix: `${MM_PER_METRE} 0 0 ${-MM_PER_METRE} ${ORIGIN[0]} ${bottom}` });
    sheet.hiddenLayer('Lighting');
    sheet.place(...ORIGIN, { scale: MM_PER_METRE }, () => {
        for (const [name, area] of Object.entries(views)) sheet.add('view', { name, ...sheet.area(...area) });
        for (const room of rooms) declareObjects(sheet, room);
        for (const room of rooms) drawRoom(sheet, room);
        annotate(sheet);
        drawShell(sheet, rooms, id === 'ground');
        if (id === 'ground') drawEntrance(sheet);
        for (const [details, area] of markups) markup(sheet, details, area);
    });
    caption(sheet, ORIGIN[0], 545, `${sheet.attributes.name} plan`);
    return sheet;
}

const CORE = [['Stair', 3, 'stair'], ['Toilets', 3, 'toilets']];

export const groundFloor = () => floorPlan('ground',
    layOut('G',
        [['Open office', 12, 'desks'], ...CORE, ['Meeting room', 6, 'meeting'], ['Office', 3, 'office'], ['Office', 3, 'office']],
        [['Canteen', 12, 'canteen'], ['Reception', 6, 'reception'], ['Customer service', 12, 'desks']]),
    { Entrance: [10, 8.5, 10, 10.5], 'Stair and toilets': [10.5, -1, 9, 9], Canteen: [-1, 8, 14, 9] },
    [
        [{
            id: 'G-1', label: 'Lower the counter?', status: 'Question', author: 'P. Ferreira', created: '2024-03-19T10:05:00.000Z',
            history: ['19 March: raised by P. Ferreira', '21 March: passed to the architects'],
            notes: 'One length of the counter should suit a visitor in a wheelchair.',
            extra: { Discipline: 'Access', Priority: 'High' },
        }, [15.3, 11, 2.2, 3.3]],
        [{
            id: 'G-2', label: 'Sink moved', status: 'Done', author: 'L. Brandt', created: '2024-03-19T14:40:00.000Z',
            history: ['19 March: raised by L. Brandt', '21 March: done in revision C'],
            notes: 'The sink now stands over the drain.', extra: { Discipline: 'Plumbing' },
        }, [-0.7, 13.5, 1.8, 1.5]],
    ]);

export const firstFloor = () => floorPlan('first',
    layOut('1',
        [['Board room', 9, 'meeting'], ['Director', 3, 'office'], ...CORE, ['Design studio', 12, 'desks']],
        [['Engineering', 12, 'desks'], ['Project room', 6, 'meeting'], ['Office', 3, 'office'], ['Office', 3, 'office'],
            ['Library', 6, 'meeting']]),
    { 'Board room': [-1, -1, 11, 9], Studio: [17, -1, 14, 9] },
    [[{
        id: '1-1', label: 'Check the screen wall', status: 'For Review', author: 'S. Iyer', created: '2024-03-20T08:15:00.000Z',
        history: ['20 March: raised by S. Iyer', '21 March: sent for review'],
        notes: 'The partition must carry a display of 45 kg.', extra: { Discipline: 'Structure', Priority: 'Normal' },
    }, [8.2, 1.6, 1.3, 2.6]]]);
