// A small stand-in for the page's DOM under Node, enough for the figure element and its
// tools' panels: elements with attributes, children, style, text, hidden, listeners that
// bubble from the target up, focus with focusin and focusout, a document. Layout is none:
// every box is 0 wide at (0, 0) unless a test sets kvRect. Canvases come from
// fake_canvas.js (loaded first).
(function () {
  function Event(type, init) {
    Object.assign(this, init || {});
    this.type = type;
    this.defaultPrevented = false;
    this.kvStopped = false;
  }
  Event.prototype.preventDefault = function () { this.defaultPrevented = true; };
  Event.prototype.stopPropagation = function () { this.kvStopped = true; };
  Event.prototype.stopImmediatePropagation = function () { this.kvStopped = true; };

  function Node(tag) {
    this.tagName = tag.toUpperCase();
    this.attributes = {};
    this.children = [];
    this.parentNode = null;
    this.style = {};
    this.hidden = false;
    this.kvText = '';
    this.kvListeners = {};
    this.value = '';
    if (tag === 'canvas') {
      var c = new globalThis.OffscreenCanvas(300, 150);
      this.kvCanvas = c;
      this.kvNumber = c.kvNumber;
      this.getContext = function () { return c.getContext('2d'); };
    }
  }
  Object.defineProperty(Node.prototype, 'width', {
    get: function () { return this.kvCanvas ? this.kvCanvas.width : 0; },
    set: function (v) { if (this.kvCanvas) this.kvCanvas.width = v; }
  });
  Object.defineProperty(Node.prototype, 'height', {
    get: function () { return this.kvCanvas ? this.kvCanvas.height : 0; },
    set: function (v) { if (this.kvCanvas) this.kvCanvas.height = v; }
  });
  Object.defineProperty(Node.prototype, 'firstChild', {
    get: function () { return this.children.length ? this.children[0] : null; }
  });
  Object.defineProperty(Node.prototype, 'textContent', {
    get: function () {
      return this.kvText + this.children.map(function (c) { return c.textContent; }).join('');
    },
    set: function (v) {
      this.children.forEach(function (c) { c.parentNode = null; });
      this.children = [];
      this.kvText = String(v);
    }
  });
  Object.defineProperty(Node.prototype, 'offsetWidth', { get: function () { return 0; } });
  Object.defineProperty(Node.prototype, 'offsetHeight', { get: function () { return 0; } });
  Node.prototype.setAttribute = function (n, v) { this.attributes[n] = String(v); };
  Node.prototype.getAttribute = function (n) {
    return n in this.attributes ? this.attributes[n] : null;
  };
  Node.prototype.removeAttribute = function (n) { delete this.attributes[n]; };
  Node.prototype.appendChild = function (c) {
    if (c.parentNode) c.parentNode.removeChild(c);
    c.parentNode = this;
    this.children.push(c);
    return c;
  };
  Node.prototype.append = function () {
    for (var i = 0; i < arguments.length; i++) {
      var a = arguments[i];
      if (typeof a === 'string') {
        var t = new Node('#text');
        t.kvText = a;
        this.appendChild(t);
      } else {
        this.appendChild(a);
      }
    }
  };
  Node.prototype.removeChild = function (c) {
    var i = this.children.indexOf(c);
    if (i >= 0) this.children.splice(i, 1);
    c.parentNode = null;
    if (document.activeElement && c.contains(document.activeElement)) document.activeElement = document.body;
    return c;
  };
  Node.prototype.contains = function (n) {
    for (; n; n = n.parentNode) if (n === this) return true;
    return false;
  };
  Node.prototype.addEventListener = function (type, fn) {
    (this.kvListeners[type] = this.kvListeners[type] || []).push(fn);
  };
  Node.prototype.removeEventListener = function (type, fn) {
    var l = this.kvListeners[type] || [];
    var i = l.indexOf(fn);
    if (i >= 0) l.splice(i, 1);
  };
  Node.prototype.dispatchEvent = function (e) {
    e.target = this;
    for (var n = this; n && !e.kvStopped; n = n.parentNode) {
      (n.kvListeners[e.type] || []).slice().forEach(function (fn) { fn(e); });
    }
    return !e.defaultPrevented;
  };
  Node.prototype.focus = function () {
    var from = document.activeElement;
    if (from === this) return;
    document.activeElement = this;
    if (from && from !== document.body) from.dispatchEvent(new Event('focusout', { relatedTarget: this }));
    this.dispatchEvent(new Event('focusin', { relatedTarget: from }));
  };
  Node.prototype.blur = function () {
    if (document.activeElement !== this) return;
    document.activeElement = document.body;
    this.dispatchEvent(new Event('focusout', { relatedTarget: null }));
  };
  Node.prototype.select = function () { this.kvSelected = true; };
  Node.prototype.setPointerCapture = function (id) { this.kvCaptured = id; };
  Node.prototype.getBoundingClientRect = function () {
    return this.kvRect || { left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0 };
  };
  Node.prototype.closest = function (sel) {
    var m = /^\[([a-z-]+)(?:\^?="([^"]*)")?\]$/.exec(sel);
    for (var n = this; n && n.attributes; n = n.parentNode) {
      if (m && n.getAttribute(m[1]) !== null) return n;
    }
    return null;
  };
  // Every element under this one with the attribute `name` equal to `value` (any value
  // when undefined), in document order.
  Node.prototype.kvFind = function (name, value) {
    var out = [];
    (function walk(n) {
      n.children.forEach(function (c) {
        var v = c.getAttribute ? c.getAttribute(name) : null;
        if (v !== null && (value === undefined || v === value)) out.push(c);
        walk(c);
      });
    })(this);
    return out;
  };

  var document = {
    createElement: function (tag) { return new Node(tag); },
    getElementById: function (id) { return document.documentElement.kvFind('id', id)[0] || null; },
  };
  document.documentElement = new Node('html');
  document.documentElement.clientWidth = 1024;
  document.documentElement.clientHeight = 768;
  document.head = document.documentElement.appendChild(new Node('head'));
  document.body = document.documentElement.appendChild(new Node('body'));
  document.activeElement = document.body;
  globalThis.document = document;
  globalThis.kvEvent = function (type, init) { return new Event(type, init); };
})();
