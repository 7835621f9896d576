// The page's pictures for docs/web/: activities 1, 2 and 7 as the pupil first finds
// them, and 2 and 7 completed by the solution request (Ctrl+End), at 1366 × 768.
//   node screenshots.mjs PAGE_FOLDER OUT_FOLDER [WIDTHxHEIGHT]
import { mkdirSync } from 'node:fs';
import path from 'node:path';

import { click, launch, openPage, pageFolder, requireBrowserAndPage, serve } from './harness.mjs';

const folder = pageFolder();
requireBrowserAndPage(folder);
const out = path.resolve(process.argv[3] || 'docs/web');
const [width, height] = (process.argv[4] || '1366x768').split('x').map(Number);
mkdirSync(out, { recursive: true });

// Two frames, so that what a gesture changed is painted.
const painted = page => page.evaluate(() => new Promise(r =>
  requestAnimationFrame(() => requestAnimationFrame(r))));

const server = await serve(folder);
const browser = await launch();
try {
  for (const [k, solved] of [[1, false], [2, false], [2, true], [7, false], [7, true]]) {
    const s = await openPage(browser, server.origin, { width, height });
    await click(s.page, `LblNumAct${k}`);
    if (solved) {
      await s.page.keyboard.down('Control');
      await s.page.keyboard.press('End');
      await s.page.keyboard.up('Control');
    }
    // The pointer off the controls, so that nothing shows it hovering.
    await s.page.mouse.move(0, height - 1);
    await painted(s.page);
    const file = path.join(out, `activity${k}${solved ? '-solution' : ''}.png`);
    await s.page.screenshot({ path: file });
    console.log(file);
    await s.close();
  }
} finally {
  await browser.close();
  await server.close();
}
