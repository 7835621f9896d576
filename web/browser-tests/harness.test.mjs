// The request check itself, on a small page that breaks the rule in each way it
// watches for: it must name every one of them.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import path from 'node:path';

import { forbiddenRequests, launch, openPage, requireBrowserAndPage, serve } from './harness.mjs';

const fixture = path.join(path.dirname(new URL(import.meta.url).pathname), 'fixtures', 'leaky');
requireBrowserAndPage(fixture);

let server;
let browser;
before(async () => {
  server = await serve(fixture);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

describe('the request check', () => {
  it('names a request after ready, a websocket and another origin', async () => {
    const s = await openPage(browser, server.origin);
    await s.page.waitForFunction(() => performance.getEntriesByType('resource')
      .some(e => e.name.endsWith('/late.json')));
    await new Promise(r => setTimeout(r, 200));
    const found = forbiddenRequests(s);
    await s.close();
    assert.ok(found.includes(`${server.origin}/late.json`), found.join(' '));
    assert.ok(found.includes('ws://127.0.0.1:9/'), found.join(' '));
    assert.ok(found.includes('http://127.0.0.2:9/elsewhere.png'), found.join(' '));
    assert.ok(!found.includes(`${server.origin}/`), 'the page itself, before ready, is allowed');
  });
});
