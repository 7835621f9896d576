// A finger moves a point as the mouse does: the same drag of A on activity 4's figure
// by touch and by mouse leaves the same picture, and not the one it started from.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { chooseActivity, control, pageSessions } from './harness.mjs';

const session = pageSessions();

// Where A stands in figure 4 at the start, as fractions of the figure's size.
const A = [0.392, 0.272];
const SHIFT = [90, 40];  // CSS pixels

async function figureBox(page) {
  return (await page.$(`${control('Figure4')} canvas`)).boundingBox();
}
const picture = async page => page.screenshot({ clip: await figureBox(page), encoding: 'base64' });

async function dragA(page, how) {
  const box = await figureBox(page);
  const x = box.x + box.width * A[0];
  const y = box.y + box.height * A[1];
  const steps = 8;
  if (how === 'touch') {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= steps; ++i)
      await page.touchscreen.touchMove(x + SHIFT[0] * i / steps, y + SHIFT[1] * i / steps);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + SHIFT[0], y + SHIFT[1], { steps });
    await page.mouse.up();
  }
  // Off the figure, so that no hover mark is left in the picture.
  await page.mouse.move(1, 1);
  await page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
}

describe('a touch screen', () => {
  it('drags a point with a finger as with the mouse', async () => {
    const pictures = {};
    for (const how of ['mouse', 'touch']) {
      await session(async page => {
        await chooseActivity(page, 4);
        assert.equal(await page.$eval(`${control('Figure4')} canvas`,
                                      c => getComputedStyle(c).touchAction), 'none');
        const before = await picture(page);
        await dragA(page, how);
        pictures[how] = await picture(page);
        assert.notEqual(pictures[how], before, `${how}: A did not move`);
        assert.equal(await page.evaluate(() => [scrollX, scrollY].join()), '0,0');
      }, { width: 1366, height: 768, hasTouch: true });
    }
    assert.ok(pictures.touch === pictures.mouse, 'the finger and the mouse left different pictures');
  });
});
