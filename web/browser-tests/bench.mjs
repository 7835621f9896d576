// The page's speed in headless Chromium: start-up to first paint (navigation start to
// the page's "kalvero0-first-paint" mark, each load in a fresh context with nothing
// cached), then the benchmarks the page exports (Module.kalvero0Bench: median
// microseconds of one step), each with its figure's activity shown.
//   node bench.mjs PAGE_FOLDER [WIDTHxHEIGHT] [LOADS]
import { click, launch, openPage, pageFolder, requireBrowserAndPage, serve } from './harness.mjs';

const folder = pageFolder();
requireBrowserAndPage(folder);
const [width, height] = (process.argv[3] || '1920x1080').split('x').map(Number);
const loads = Number(process.argv[4] || 9);

const median = xs => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const row = (name, value, unit, note = '') =>
  console.log(`| ${name.padEnd(22)} | ${value.toFixed(value < 100 ? 2 : 1).padStart(9)} ${unit.padEnd(2)} | ${note}`);

const benches = [
  { name: 'drag-revealed-7', activity: 7, iterations: 2000 },
  { name: 'drag-revealed-4-A', activity: 4, iterations: 2000 },
  { name: 'drag-revealed-4-B', activity: 4, iterations: 2000 },
  ...[1, 2, 3, 4, 5, 6, 7, 8].map(k => ({ name: `paint-${k}`, activity: k, iterations: 200 })),
];

const server = await serve(folder);
const browser = await launch();
try {
  const firstPaint = [];
  const loaded = [];
  for (let i = 0; i < loads; ++i) {
    const s = await openPage(browser, server.origin, { width, height });
    const [paint, load] = await s.page.evaluate(() => [
      performance.getEntriesByName('kalvero0-first-paint', 'mark')[0].startTime,
      performance.getEntriesByType('navigation')[0].loadEventEnd,
    ]);
    firstPaint.push(paint);
    loaded.push(load);
    await s.close();
  }
  console.log(`Kalvero0's page in ${await browser.version()}, ${width}×${height}`);
  console.log('| benchmark              |    median    |');
  console.log('|------------------------|--------------|');
  row('first paint', median(firstPaint), 'ms',
      `${loads} cold loads, ${Math.min(...firstPaint).toFixed(0)}–${Math.max(...firstPaint).toFixed(0)} ms`);
  row('load event', median(loaded), 'ms', 'the same loads: the page, its loader and faces');

  const s = await openPage(browser, server.origin, { width, height });
  for (const b of benches) {
    await click(s.page, `LblNumAct${b.activity}`);
    const us = await s.page.evaluate((n, it) => Module.kalvero0Bench(n, it), b.name, b.iterations);
    row(b.name, us, 'µs', `${b.iterations} steps`);
  }
  await s.close();
} finally {
  await browser.close();
  await server.close();
}
