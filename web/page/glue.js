// The page's side of the canvases the program draws in (see web/host/dom_canvas.cpp):
// the program keeps an index into Module.kvCanvases.
Module.kvCanvases = [];
Module.kvAdopt = function (canvas) {
  Module.kvCanvases.push(canvas);
  Module.kvSetUp(canvas);
  return Module.kvCanvases.length - 1;
};
// A 0xRRGGBB colour as CSS.
Module.kvColor = function (rgb) {
  return "rgb(" + ((rgb >> 16) & 255) + ", " + ((rgb >> 8) & 255) + ", " + (rgb & 255) + ")";
};
// A canvas's context as the program draws in it: CSS pixels at the device pixel ratio,
// texts on their baseline, no kerning (a text measures as the sum of its characters).
Module.kvSetUp = function (canvas) {
  const ctx = canvas.getContext("2d");
  const dpr = canvas.kvDpr || 1;
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.textBaseline = "alphabetic";
  ctx.textAlign = "left";
  if ("fontKerning" in ctx) ctx.fontKerning = "none";
  if (canvas.kvFont) ctx.font = canvas.kvFont;
};
