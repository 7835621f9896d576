// A tool's input refused in the page: the desktop's message, word for word, in the
// prompt and as what the field tells a screen reader, and the refused text left in the
// field to be mended.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  answer, chooseActivity, chooseMenu, clickFigure, pageSessions, promptField, promptText,
  ROTATION, SEGMENT,
} from './harness.mjs';

const session = pageSessions();

// A name quoted as the program quotes it, with non-breaking spaces inside the marks.
const q = name => `«\u00a0${name}\u00a0»`;

describe('a refused input in the tools', () => {
  const cases = [
    { k: 4, menu: ROTATION, before: [], bad: 'S',
      message: `Il n'y a pas d'objet ${q('S')} que tu peux utiliser.` },
    { k: 4, menu: ROTATION, before: ['A', 'B'], bad: 'kCD',
      message: `${q('kCD')} ne se lit pas : tape un nombre (75, -135) ou une longueur (OA).` },
    { k: 4, menu: ROTATION, before: ['A', 'B', '90'], bad: 'AB',
      message: `${q('AB')} se confondrait avec A et B : choisis un autre nom.` },
    // A line the figure already has.
    { k: 7, menu: SEGMENT, before: ['O'], bad: 'A1', message: 'Le segment [OA1] existe déjà.' },
  ];
  for (const c of cases) {
    it(`figure ${c.k}: "${c.bad}" after ${JSON.stringify(c.before)}`, () =>
      session(async page => {
        await chooseActivity(page, c.k);
        await clickFigure(page, c.k);
        await chooseMenu(page, c.k, c.menu);
        for (const input of c.before) await answer(page, c.k, input);
        await answer(page, c.k, c.bad);
        const shown = await promptText(page, c.k);
        assert.ok(shown.includes(c.message), shown);
        const field = await promptField(page, c.k);
        assert.equal(await field.evaluate(i => i.value), c.bad);
        // What a screen reader tells of the field is the refusal.
        const told = await field.evaluate(i => (i.getAttribute('aria-describedby') || '')
          .split(/\s+/).map(id => document.getElementById(id)?.textContent ?? '').join(' '));
        assert.ok(told.includes(c.message), told);
      }));
  }
});
