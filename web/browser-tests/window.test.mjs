// The whole program in headless Chromium, driven as a pupil drives it: clicks on the
// window's controls, the figure's menus, names typed into the tools' prompt, keys.
// Every session also checks that the page asked for nothing once it was ready, and
// never anything from another origin.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  answer, backColour, chooseMenu, click, clickFigure, COMPLETED, forbiddenRequests, foreColour,
  launch, openPage, pageFolder, promptField, promptText, requireBrowserAndPage, serve, textOf,
} from './harness.mjs';

const folder = pageFolder();
requireBrowserAndPage(folder);

const ROTATION = ['Créer', 'Point', "Image d'un point par…", '… une rotation'];
const SEGMENT = ['Créer', 'Ligne', 'Segment', '… défini par ses extrémités'];

let server;
let browser;
before(async () => {
  server = await serve(folder);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh page for each session; it must end with no error and no forbidden request.
async function session(body) {
  const s = await openPage(browser, server.origin);
  try {
    await body(s.page, s);
    await new Promise(r => setTimeout(r, 300));  // anything the last gesture set going
    assert.deepEqual(forbiddenRequests(s), [], 'requests the page should not have made');
    assert.deepEqual(s.errors, [], 'errors on the page');
  } finally {
    await s.close();
  }
}

async function chooseActivity(page, k) {
  await click(page, `LblNumAct${k}`);
  await page.waitForFunction(n => {
    const f = document.querySelector(`[data-control="Figure${n}"]`);
    return f && f.getClientRects().length > 0;
  }, { timeout: 5000 }, k);
}

describe('the square of activity 4', () => {
  it('built with the rotation tool and validated completes the activity', () =>
    session(async page => {
      await chooseActivity(page, 4);
      assert.notEqual(await backColour(page, 'LblNumAct4'), COMPLETED);
      await clickFigure(page, 4);
      // C image of A by the rotation of centre B and 90°, then D of B about C.
      for (const [point, centre, name] of [['A', 'B', 'C'], ['B', 'C', 'D']]) {
        await chooseMenu(page, 4, ROTATION);
        for (const input of [point, centre, '90', name]) await answer(page, 4, input);
      }
      await page.keyboard.press('Escape');  // no tool at work: leaves the figure
      await click(page, 'CmdTest');
      assert.equal(await backColour(page, 'LblNumAct4'), COMPLETED);
      assert.match(await textOf(page, 'PictDonc'), /rotation de centre C/);
      assert.equal(await page.$eval('[data-control="CmdTest"]', b => b.getClientRects().length), 0,
                   'the validation button is gone once the activity is done');
    }));

  it('validated unbuilt leaves the activity to do', () =>
    session(async page => {
      await chooseActivity(page, 4);
      await click(page, 'CmdTest');
      assert.notEqual(await backColour(page, 'LblNumAct4'), COMPLETED);
    }));
});

describe('Ctrl+End on activity 7', () => {
  it('from the window shows the solution and completes the activity', () =>
    session(async page => {
      await chooseActivity(page, 7);
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      assert.equal(await backColour(page, 'LblNumAct7'), COMPLETED);
      assert.equal(await foreColour(page, 'LblNumAct7'), 'rgb(255, 0, 0)');
      assert.match((await textOf(page, 'Label1')).replace(/\s+/g, ' '), /Solution demandée/);
      assert.notEqual((await textOf(page, 'PictDonc')).trim(), '');
    }));

  it('stays with the figure while it is active', () =>
    session(async page => {
      await chooseActivity(page, 7);
      await clickFigure(page, 7);
      await page.waitForSelector('[data-control="Figure7"] [role="menubar"]', { visible: true });
      await page.keyboard.down('Control');
      await page.keyboard.press('End');
      await page.keyboard.up('Control');
      assert.notEqual(await backColour(page, 'LblNumAct7'), COMPLETED);
    }));
});

describe('a refused input in the tools', () => {
  // The desktop's messages for the same inputs, word for word.
  const cases = [
    { k: 4, menu: ROTATION, before: [], bad: 'S',
      message: "Il n'y a pas d'objet « S » que tu peux utiliser." },
    { k: 4, menu: ROTATION, before: ['A', 'B', '90'], bad: 'AB',
      message: '« AB » se confondrait avec A et B : choisis un autre nom.' },
    { k: 4, menu: ROTATION, before: ['A', 'B'], bad: 'kCD',
      message: '« kCD » ne se lit pas : tape un nombre (75, -135) ou une longueur (OA).' },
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
        assert.ok((await promptText(page, c.k)).includes(c.message), await promptText(page, c.k));
        // The field keeps what was refused, to be mended.
        assert.equal(await (await promptField(page, c.k)).evaluate(i => i.value), c.bad);
      }));
  }
});

describe('the page on its own', () => {
  it('goes through every activity and a change of size with no request', () =>
    session(async page => {
      for (let k = 1; k <= 8; ++k) await chooseActivity(page, k);
      await page.setViewport({ width: 1024, height: 700 });
      await chooseActivity(page, 7);
      await clickFigure(page, 7);
    }));
});
