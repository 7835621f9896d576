// The page needs nothing once loaded: every activity, a change of the viewport's size
// and the figure activated, with no request (the check every session ends with).
import { describe, it } from 'node:test';

import { chooseActivity, clickFigure, pageSessions } from './harness.mjs';

const session = pageSessions();

describe('the page on its own', () => {
  it('goes through every activity and a change of size with no request', () =>
    session(async page => {
      for (let k = 1; k <= 8; ++k) await chooseActivity(page, k);
      await page.setViewport({ width: 1024, height: 700 });
      await chooseActivity(page, 7);
      await clickFigure(page, 7);
    }));
});
