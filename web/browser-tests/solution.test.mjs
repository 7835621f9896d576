// Ctrl+End asks for the solution from any control but the active figure.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  backColour, chooseActivity, clickFigure, COMPLETED, ctrlEnd, foreColour, pageSessions, textOf,
} from './harness.mjs';

const session = pageSessions();

describe('Ctrl+End on activity 7', () => {
  it('from the window shows the solution and completes the activity', () =>
    session(async page => {
      await chooseActivity(page, 7);
      await ctrlEnd(page);
      assert.equal(await backColour(page, 'LblNumAct7'), COMPLETED);
      assert.equal(await foreColour(page, 'LblNumAct7'), 'rgb(255, 0, 0)');  // the solution asked
      assert.match((await textOf(page, 'Label1')).replace(/\s+/g, ' '), /Solution demandée/);
      assert.notEqual((await textOf(page, 'PictDonc')).trim(), '');
    }));

  it('stays with the figure while it is active', () =>
    session(async page => {
      await chooseActivity(page, 7);
      await clickFigure(page, 7);
      await page.waitForSelector('[data-control="Figure7"] [role="menubar"]', { visible: true });
      await ctrlEnd(page);
      assert.notEqual(await backColour(page, 'LblNumAct7'), COMPLETED);
    }));
});
