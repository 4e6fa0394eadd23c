// Writes office.zpx and protected.zpx into the folder above. Needs Node.js and nothing else:
//     node samples/generator/generate.mjs

import { createCipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { writeFileSync } from 'node:fs';

import { address, PROJECT } from './drafting.mjs';
import { elevations } from './elevations.mjs';
import { firstFloor, groundFloor } from './plans.mjs';
import { powerDiagram, register } from './schedules.mjs';
import { base64, tag } from './sheet.mjs';

const SAMPLE_PASSWORD = 'harbour';

const PROPERTIES = {
    title: PROJECT,
    subject: 'Construction drawings',
    description: 'The sheets of this issue',
    author: 'M. Okafor',
    company: 'Okafor & Brandt Architects',
    keywords: 'office, plan, elevation, section',
    comments: 'An invented building, drawn as a sample.',
    copyright: 'Free to use',
    creator: 'Mivra sample generator',
    creationtime: '2023-11-06T08:00:00.000Z',
    modificationtime: '2024-03-18T09:30:00.000Z',
};

// Title, address and children.
const BOOKMARKS = [
    ['Plans', undefined, [
        ['Ground floor', address('ground', 'initial'), [
            ['Entrance', address('ground', 'Entrance')],
            ['Canteen', '#Canteen,ground'],
            ['Stair and toilets', address('ground', 'Stair and toilets')],
        ]],
        ['First floor', address('first', 'initial'), [
            ['Board room', address('first', 'Board room')],
            ['Studio', address('first', 'Studio')],
        ]],
    ]],
    ['South elevation', address('elevations', 'South elevation')],
    ['Section A', address('elevations', 'Section A')],
    ['Power distribution', address('power')],
    ['Drawing register', address('register')],
];

const ISSUE_NOTES = 'Revision C, 18 March 2024\r\n\r\nThe canteen sink has moved. Nothing else has changed since the tender.\r\n';

function bookmark([title, href, children], indent = '  ') {
    const element = indent + tag('bookmark', { title, href });
    if (!children) return element;
    const inner = children.map((child) => bookmark(child, `${indent}  `));
    return [element.replace(/\/>$/, '>'), ...inner, `${indent}</bookmark>`].join('\n');
}

const zpx = (parts) => ['<?xml version="1.0" encoding="UTF-8"?>', '<zpx version="1">', ...parts, '</zpx>', ''].join('\n');

function protect(text, password) {
    const [salt, nonce, iterations] = [randomBytes(16), randomBytes(12), 100000];
    const cipher = createCipheriv('aes-256-gcm', pbkdf2Sync(password, salt, iterations, 32, 'sha256'), nonce);
    const content = Buffer.concat([cipher.update(text), cipher.final()]);
    const attributes = {
        cipher: 'aes-256-gcm',
        kdf: 'pbkdf2-sha256',
        iterations,
        salt: salt.toString('base64'),
        nonce: nonce.toString('base64'),
        tag: cipher.getAuthTag().toString('base64'),
    };
    return zpx([`  ${tag('protected', attributes, base64(content))}`]);
}

const write = (name, text) => writeFileSync(new URL(`../${name}`, import.meta.url), text);

write('office.zpx', zpx([
    ...Object.entries(PROPERTIES).map(([name, value]) => `  ${tag('property', { name, value })}`),
    ...BOOKMARKS.map((entry) => bookmark(entry)),
    ...[groundFloor(), firstFloor(), elevations(), powerDiagram(), register()].map((sheet) => sheet.toXml()),
    `  ${tag('resource', { section: 'documents', name: 'issue-notes.txt' }, base64(Buffer.from(ISSUE_NOTES)))}`,
]));
write('protected.zpx', protect(zpx([powerDiagram({ withLinks: false }).toXml()]), SAMPLE_PASSWORD));
