// Activity 4 as a pupil does it: the label clicked, the figure clicked, the square
// built with the rotation tool from the menu and names typed into its prompt, the
// validation button clicked.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import {
  answer, backColour, chooseActivity, chooseMenu, click, clickFigure, COMPLETED, pageSessions,
  ROTATION, textOf,
} from './harness.mjs';

const session = pageSessions();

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
