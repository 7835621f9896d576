// The program's window in the page: it fills the viewport as the desktop window fills
// the screen and follows its size, it has no minimise or maximise, its quit button ends
// the program with a way back, and the keyboard goes through it as on the desktop.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  chooseActivity, click, control, launch, openPage, pageFolder, pageSessions, serve, textOf,
} from './harness.mjs';

const session = pageSessions();

const windowSize = page => page.$eval('#kv-window', e => [e.offsetWidth, e.offsetHeight]);
const focused = page => page.evaluate(() => document.activeElement?.dataset.control ?? null);
const framed = page => page.evaluate(
  () => [...document.querySelectorAll('.kv-focus')].map(e => e.dataset.control));

describe('the window in the viewport', () => {
  it('fills it within the shape limits, and follows it', () =>
    session(async page => {
      assert.deepEqual(await windowSize(page), [1365, 767]);  // 16:9 at most
      const cases = [
        [[1024, 768], [1024, 767]],
        [[800, 1000], [800, 599]],   // 4:3 at least
        [[1920, 800], [1422, 799]],  // 16:9 at most
        [[320, 240], [373, 252]],    // never below the window's least size
      ];
      for (const [[width, height], expected] of cases) {
        await page.setViewport({ width, height });
        await page.waitForFunction(
          ([w, h]) => { const e = document.getElementById('kv-window');
                        return e.offsetWidth === w && e.offsetHeight === h; },
          { timeout: 5000 }, expected);
      }
      // Laid out again: the task rewritten in its box at the new size.
      await page.setViewport({ width: 1280, height: 720 });
      await page.waitForFunction(() => document.getElementById('kv-window').offsetWidth === 1280);
      assert.match(await textOf(page, 'PictHypo'), /Rotations : présentation/);
      const box = await page.$eval(control('PictHypo'), e => e.offsetWidth);
      assert.ok(box > 600 && box < 1280, `instruction box ${box} px wide`);
    }));
});

describe('the pixel density', () => {
  // Every canvas seen, [its control, backing width, CSS width x ratio], where they
  // differ. The figures behind activity 7's are painted when they come in front.
  const blurred = page => page.evaluate(() => {
    const r = window.devicePixelRatio;
    return [...document.querySelectorAll('#kv-window canvas')]
      .filter(c => c.getClientRects().length > 0 && c.offsetWidth > 0)
      .map(c => [c.closest('[data-control]')?.dataset.control, c.width,
                 Math.round(c.offsetWidth * r)])
      .filter(([name]) => !/^Figure/.test(name) || name === 'Figure7')
      .filter(([, w, want]) => Math.abs(w - want) > 1);
  });

  // The emulated screen changes the ratio but sends no media query change, as a real
  // move to another screen does: the queries the page makes are kept, and told.
  const keepQueries = () => {
    const real = window.matchMedia.bind(window);
    window.__kvQueries = [];
    window.matchMedia = query => {
      const list = real(query);
      window.__kvQueries.push(list);
      return list;
    };
  };
  const tellQueries = page => page.evaluate(() => {
    for (const list of window.__kvQueries.splice(0)) list.dispatchEvent(new Event('change'));
  });

  // What `blurred` gives once it is empty, or after 5 s: a figure is painted at its
  // next frame, which a loaded machine may run late.
  const settled = async page => {
    let left = await blurred(page);
    for (let i = 0; i < 50 && left.length > 0; ++i) {
      await new Promise(r => setTimeout(r, 100));
      left = await blurred(page);
    }
    return left;
  };
  const pictures = page => Promise.all(['PictHypo', 'PictLogo', 'Figure7'].map(
    async name => Buffer.from(await (await page.$(control(name))).screenshot()).toString('base64')));
  const activity7At = async (page, deviceScaleFactor) => {
    await page.setViewport({ width: 1366, height: 768, deviceScaleFactor });
    await page.waitForFunction(r => window.devicePixelRatio === r, {}, deviceScaleFactor);
    await tellQueries(page);
    // Two frames: the change's layout pass runs on the next one.
    for (let i = 0; i < 2; ++i)
      await page.evaluate(() => new Promise(done => requestAnimationFrame(done)));
  };

  it('draws every canvas again at a new ratio that keeps the size, as on another screen', async () => {
    let moved;
    await session(async page => {
      await click(page, 'LblNumAct7');
      assert.deepEqual(await settled(page), []);
      for (const deviceScaleFactor of [1.5, 2]) {
        await activity7At(page, deviceScaleFactor);
        assert.deepEqual(await settled(page), [], `ratio ${deviceScaleFactor}`);
      }
      moved = await pictures(page);
    }, { beforeLoad: keepQueries });
    // As a page opened at that ratio shows them.
    await session(async page => {
      await click(page, 'LblNumAct7');
      assert.deepEqual(await settled(page), []);
      assert.ok((await pictures(page)).every((p, i) => p === moved[i]), 'the pictures differ');
    }, { deviceScaleFactor: 2 });
  });
});

describe('screen readers', () => {
  // The figures' names in the page's accessibility tree, as a screen reader finds them.
  const figuresRead = async page => {
    const names = [];
    const walk = node => {
      if (/^Figure de l'activité/.test(node.name ?? '')) names.push(node.name);
      for (const child of node.children ?? []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    return names;
  };

  it('find the figure in front only', () =>
    session(async page => {
      for (const k of [7, 4, 7]) {
        await chooseActivity(page, k);
        await page.evaluate(() => new Promise(done => requestAnimationFrame(done)));
        assert.deepEqual(await figuresRead(page), [`Figure de l'activité ${k}`]);
      }
    }));
});

describe('the window buttons', () => {
  it('hide minimise and maximise', () =>
    session(async page => {
      for (const name of ['CommandRéduire', 'CommandAgrandir'])
        assert.equal(await page.$eval(control(name), e => e.hidden), true, name);
      assert.equal(await page.$eval(control('CommandFin'), e => e.getAttribute('aria-label')),
                   'Quitter');
    }));

  it('end the program with the quit button, and start it afresh', async () => {
    const server = await serve(pageFolder());
    const browser = await launch();
    try {
      const s = await openPage(browser, server.origin);
      const page = s.page;
      await click(page, 'CommandFin');
      const end = control('EndScreen');
      await page.waitForSelector(end, { visible: true, timeout: 5000 });
      assert.match(await page.$eval(end, e => e.textContent), /terminé/);
      assert.equal(await page.$eval('#kv-window', e => e.hidden), true);
      await Promise.all([page.waitForNavigation(), page.click(`${end} button`)]);
      await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
      assert.equal(await page.$(end), null);
      assert.deepEqual(s.errors, []);
      await s.close();
    } finally {
      await browser.close();
      await server.close();
    }
  });
});

describe('the keyboard', () => {
  it('goes through the selector and on from the control last used', () =>
    session(async page => {
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'LblNumAct1');
      assert.deepEqual(await framed(page), ['LblNumAct1']);
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowDown');  // the second row
      assert.equal(await focused(page), 'LblNumAct6');
      await page.keyboard.press('Enter');
      await page.waitForFunction(
        () => document.querySelector('[data-control="LblNumAct6"]')
          .getAttribute('aria-selected') === 'true', { timeout: 5000 });
      // The handler gave the keyboard sink the focus; the frame stays where the pupil was.
      assert.equal(await focused(page), 'PictTab');
      assert.deepEqual(await framed(page), ['LblNumAct6']);
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'LblNumAct7');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(page), 'LblNumAct5');
      // A click ends keyboard use: no frame.
      await click(page, 'LblNumAct2');
      assert.deepEqual(await framed(page), []);
    }));

  it('presses the validation button with Space', () =>
    session(async page => {
      await click(page, 'LblNumAct4');
      await page.focus(control('CmdTest'));
      await page.keyboard.press('Space');
      // Nothing built: the button asks for another try.
      await page.waitForFunction(
        () => /nouveau/.test(document.querySelector('[data-control="CmdTest"]').textContent),
        { timeout: 5000 });
    }));
});
