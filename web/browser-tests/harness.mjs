// The page in headless Chromium: a local static server over the built page, the
// browser, a tab that records every request the page makes, and the pupil's gestures
// on the window's controls (found by their data-control names).
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.KALVERO0_CHROMIUM || '/usr/bin/chromium';
export const COMPLETED = 'rgb(192, 255, 192)';

// The built page's folder: the first argument, else KALVERO0_PAGE, else build-web/page.
export function pageFolder() {
  const here = path.dirname(new URL(import.meta.url).pathname);
  return path.resolve(process.argv[2] || process.env.KALVERO0_PAGE ||
                      path.join(here, '..', '..', 'build-web', 'page'));
}

// Exits with ctest's skip code when there is no browser to drive; a missing page is
// a failure (the build makes it).
export function requireBrowserAndPage(folder) {
  if (!existsSync(CHROMIUM)) {
    console.log(`SKIP: no Chromium at ${CHROMIUM}`);
    process.exit(77);
  }
  if (!existsSync(path.join(folder, 'index.html'))) {
    console.error(`no page in ${folder}: build it first (cmake --build build-web)`);
    process.exit(1);
  }
}

// Debian's python3 http.server on a free port of 127.0.0.1, as scripts/serve-web.sh
// serves the page. Resolves to { origin, close }.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3',
                         ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                          '--directory', folder],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => { server.kill(); reject(new Error('server did not start')); },
                             10000);
    server.stdout.on('data', chunk => {
      out += chunk;
      const m = /port (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        server.stdout.removeAllListeners('data');
        server.stdout.resume();
        resolve({
          origin: `http://127.0.0.1:${m[1]}`,
          close: () => new Promise(done => { server.once('exit', done); server.kill(); }),
        });
      }
    });
    server.stderr.resume();  // one access-log line a request
    server.once('exit', code => { clearTimeout(timer); reject(new Error(`server exited ${code}`)); });
  });
}

export function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',  // root in CI's containers
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--font-render-hinting=none',
    ],
  });
}

// A fresh tab (its own context: no cache, no storage) at width x height, opened on the
// page and waited for until the page says it is ready. `requests` lists every request
// the page made: { url, wallTime } (seconds), and `readyWallTime` is when it became
// ready, read on the page's own clock. `beforeLoad` runs in the page before its own
// scripts.
export async function openPage(browser, origin,
                               { width = 1366, height = 768, deviceScaleFactor = 1,
                                 hasTouch = false, beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor, hasTouch });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  const requests = [];
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  cdp.on('Network.requestWillBeSent', e => requests.push({ url: e.request.url, wallTime: e.wallTime }));
  cdp.on('Network.webSocketCreated', e => requests.push({ url: e.url, wallTime: Date.now() / 1000 }));
  // The moment the page sets data-ready, on the page's clock.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      if (document.body && document.body.dataset.ready === '1') {
        window.__kvReadyWallTime = (performance.timeOrigin + performance.now()) / 1000;
        observer.disconnect();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
  });
  await page.goto(origin + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => document.body && document.body.dataset.ready === '1',
                             { timeout: 30000 });
  const session = {
    page, context, requests, errors, origin,
    readyWallTime: await page.evaluate(() => window.__kvReadyWallTime),
    close: () => context.close(),
  };
  return session;
}

// Requests that break the page's promise: any after it was ready, and any before to
// anything but the page's own origin (data: and blob: addresses are not requests).
export function forbiddenRequests(session) {
  return session.requests
    .filter(r => !/^(data|blob):/.test(r.url))
    .filter(r => r.wallTime >= session.readyWallTime || new URL(r.url).origin !== session.origin)
    .map(r => r.url);
}

export const control = name => `[data-control="${name}"]`;

// What a control reads: a picture box's plain text, else the element's own text.
export function textOf(page, name) {
  return page.$eval(control(name), el => {
    const t = el.querySelector('.kv-text');
    return (t ? t.textContent : el.textContent) || '';
  });
}

export function backColour(page, name) {
  return page.$eval(control(name), el => el.style.backgroundColor);
}

export function foreColour(page, name) {
  return page.$eval(control(name), el => el.style.color || getComputedStyle(el).color);
}

export async function click(page, name) {
  await page.click(control(name));
}

// A click in the figure's canvas, at fractions of its size from the top left.
export async function clickFigure(page, k, fx = 0.08, fy = 0.5) {
  const canvas = await page.$(`${control('Figure' + k)} canvas`);
  const box = await canvas.boundingBox();
  await page.mouse.click(box.x + box.width * fx, box.y + box.height * fy);
}

// Waits for a shown element with the role and exactly the title given, under `within`,
// and clicks it. A menu entry's title is its own text, without a pop-up it holds.
async function clickByRole(page, within, role, text) {
  const handle = await page.waitForFunction((sel, r, t) => {
    const root = document.querySelector(sel);
    if (!root) return null;
    const title = el => {
      const own = el.cloneNode(true);
      for (const sub of own.querySelectorAll('[role="menu"]')) sub.remove();
      return own.textContent.replace(/\s+/g, ' ').trim();
    };
    for (const el of root.querySelectorAll(`[role="${r}"]`)) {
      if (el.getClientRects().length > 0 && title(el) === t) return el;
    }
    return null;
  }, { timeout: 5000 }, within, role, text);
  await handle.asElement().click();
}

// Through the active figure's menu strip and its pop-ups with the mouse, as
// ["Créer", "Point", "Image d'un point par…", "… une rotation"].
export async function chooseMenu(page, k, titles) {
  const figure = control('Figure' + k);
  await clickByRole(page, `${figure} [role="menubar"]`, 'menuitem', titles[0]);
  for (const title of titles.slice(1)) await clickByRole(page, 'body', 'menuitem', title);
}

// The prompt's field of figure k, waited for.
export function promptField(page, k) {
  return page.waitForSelector(`${control('Figure' + k)} form input:not([hidden])`,
                              { visible: true, timeout: 5000 });
}

// Types `text` into the prompt's field over what it holds, then Enter.
export async function answer(page, k, text) {
  const field = await promptField(page, k);
  await field.click();
  await page.keyboard.press('End');  // then the whole line selected: a suggestion typed over
  await page.keyboard.down('Shift');
  await page.keyboard.press('Home');
  await page.keyboard.up('Shift');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

export function promptText(page, k) {
  return page.$eval(`${control('Figure' + k)} form`, f => f.innerText);
}

// For a test file: the page's folder checked, one server and one browser for all its
// tests, and `session(body, viewport)`: a fresh page for `body(page)` that must end with
// no error on the page and no forbidden request.
export function pageSessions() {
  const folder = pageFolder();
  requireBrowserAndPage(folder);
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
  return async function session(body, viewport) {
    const s = await openPage(browser, server.origin, viewport);
    try {
      await body(s.page, s);
      await new Promise(r => setTimeout(r, 300));  // anything the last gesture set going
      assert.deepEqual(forbiddenRequests(s), [], 'requests the page should not have made');
      assert.deepEqual(s.errors, [], 'errors on the page');
    } finally {
      await s.close();
    }
  };
}

// A click on activity k's label; resolves once its figure shows.
export async function chooseActivity(page, k) {
  await click(page, `LblNumAct${k}`);
  await page.waitForFunction(n => {
    const f = document.querySelector(`[data-control="Figure${n}"]`);
    return f && f.getClientRects().length > 0;
  }, { timeout: 5000 }, k);
}

export async function ctrlEnd(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
}

export const ROTATION = ['Créer', 'Point', "Image d'un point par…", '… une rotation'];
export const SEGMENT = ['Créer', 'Ligne', 'Segment', '… défini par ses extrémités'];
