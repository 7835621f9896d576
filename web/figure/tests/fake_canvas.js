// A stand-in for the browser's canvases under Node: every 2D context call is written
// to globalThis.kvCanvasLog as [canvas number, method, ...arguments]; property sets as
// [canvas number, "=" + name, value]. Text is 7 pixels a character, whatever the face;
// measureText calls are counted in globalThis.kvMeasureCount.
(function () {
  globalThis.kvCanvasLog = [];
  globalThis.kvMeasureCount = 0;
  var made = 0;
  function context(canvas) {
    var state = {};
    var ctx = {};
    ['save', 'restore', 'setTransform', 'beginPath', 'rect', 'clip', 'moveTo', 'lineTo',
     'closePath', 'ellipse', 'fill', 'stroke', 'fillRect', 'clearRect', 'fillText',
     'setLineDash', 'drawImage'].forEach(function (name) {
      ctx[name] = function () {
        var args = Array.prototype.slice.call(arguments).map(function (a) {
          return a && a.kvNumber !== undefined ? 'canvas' + a.kvNumber : a;
        });
        globalThis.kvCanvasLog.push([canvas.kvNumber, name].concat(args));
      };
    });
    ['fillStyle', 'strokeStyle', 'lineWidth', 'lineCap', 'lineJoin', 'font', 'textBaseline',
     'globalCompositeOperation'].forEach(function (name) {
      Object.defineProperty(ctx, name, {
        get: function () { return state[name]; },
        set: function (v) {
          state[name] = v;
          globalThis.kvCanvasLog.push([canvas.kvNumber, '=' + name, v]);
        }
      });
    });
    ctx.measureText = function (text) {
      globalThis.kvMeasureCount++;
      return {width: 7 * text.length, fontBoundingBoxAscent: 12, fontBoundingBoxDescent: 4};
    };
    return ctx;
  }
  globalThis.OffscreenCanvas = function (w, h) {
    this.width = w;
    this.height = h;
    this.kvNumber = ++made;
    var ctx = context(this);
    this.getContext = function () { return ctx; };
  };
  globalThis.kvNewCanvas = function (w, h) { return new globalThis.OffscreenCanvas(w, h); };
})();
