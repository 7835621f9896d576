// The page's side of the canvases the program draws in (see web/host/dom_canvas.cpp):
// the program keeps an index into Module.kvCanvases.
Module.kvCanvases = [];

// The program starts once the loader has its faces (loader.js).
if (Module.kvFacesReady) {
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency("kalvero0-faces");
    Module.kvFacesReady.then(function () {
      removeRunDependency("kalvero0-faces");
    });
  }]);
}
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

// The canvases at the screen's new pixel ratio, each the same size in CSS pixels and
// showing what it showed, scaled, until the program draws it again.
Module.kvToRatio = function () {
  const dpr = window.devicePixelRatio || 1;
  for (const c of Module.kvCanvases) {
    if (c.kvDpr === undefined || c.kvDpr === dpr) continue;
    const old = document.createElement("canvas");
    old.width = c.width;
    old.height = c.height;
    old.getContext("2d").drawImage(c, 0, 0);
    c.width = Math.max(1, Math.round(parseFloat(c.style.width) * dpr));
    c.height = Math.max(1, Math.round(parseFloat(c.style.height) * dpr));
    c.kvDpr = dpr;
    c.getContext("2d").drawImage(old, 0, 0, c.width, c.height);
    Module.kvSetUp(c);
  }
};

// Text measured in a CSS font, for the controls' own measures.
Module.kvMeasure = (function () {
  let ctx = null;
  let font = "";
  return function (css, text) {
    if (!ctx) {
      ctx = document.createElement("canvas").getContext("2d");
      if ("fontKerning" in ctx) ctx.fontKerning = "none";
    }
    if (css !== font) {
      ctx.font = css;
      font = css;
    }
    return ctx.measureText(text).width;
  };
})();

// The Shift argument of the window's handlers: 1 Shift, 2 Ctrl, 4 Alt, added.
Module.kvShift = function (e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
};

// A control's own pointer moves and clicks (not those of the controls inside it), with
// the pointer's place in 1/1440 inch from the control's top-left corner. Mouse, pen
// and touch alike. A press on a control does not take the focus from where the
// program keeps it; the figures take it themselves.
Module.kvListen = function (element, id) {
  const own = e => e.target.closest && e.target.closest("[data-control]") === element;
  element.addEventListener("pointermove", function (e) {
    if (!own(e)) return;
    const r = element.getBoundingClientRect();
    Module.kvPointerMove(id, e.buttons & 7, Module.kvShift(e), (e.clientX - r.left) * 15,
                         (e.clientY - r.top) * 15);
  });
  element.addEventListener("click", function (e) {
    if (!own(e)) return;
    Module.kvClick(id);
  });
  element.addEventListener("mousedown", function (e) {
    if (own(e)) e.preventDefault();
  });
  // A label is a button for the keyboard: Enter or Space clicks it.
  element.addEventListener("keydown", function (e) {
    if (!element.classList.contains("kv-label") || !own(e)) return;
    if (e.repeat || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return;
    if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      Module.kvClick(id);
    }
  });
};

// The window's own events: the viewport's size and its pixel density (one layout pass
// a change, on the next frame), the keyboard (Tab, the selector's arrows, Escape out
// of a figure, every key release for the window's key handler), presses and moves
// over the window.
Module.kvFollowWindow = function () {
  let pending = false;
  const changed = function () {
    if (pending) return;
    pending = true;
    requestAnimationFrame(function () {
      pending = false;
      Module.kvViewportChanged();
    });
  };
  window.addEventListener("resize", changed);
  // A move to a screen of another density, or a zoom that keeps the viewport's size,
  // changes no size: the canvases are drawn again at the new ratio all the same. The
  // query matches one ratio, so it is asked again for the new one.
  const followRatio = function () {
    const query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    query.addEventListener("change", function () {
      Module.kvToRatio();
      changed();
      followRatio();
    }, { once: true });
  };
  followRatio();
  document.addEventListener("keydown", function (e) {
    if (Module.kvKeyDown(e)) e.preventDefault();
  });
  document.addEventListener("keyup", function (e) {
    Module.kvKeyUp(e);
  });
  document.addEventListener("pointerdown", function (e) {
    Module.kvPointerDown(e);
  }, true);
  const root = document.getElementById("kv-window");
  root.addEventListener("pointermove", function (e) {
    Module.kvWindowPointerMove(e);
  });
  root.addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });
};

// The end of the program: the page says so, and offers a fresh start.
Module.kvEndScreen = function () {
  const end = document.createElement("div");
  end.setAttribute("data-control", "EndScreen");
  end.setAttribute("role", "alert");
  const text = document.createElement("p");
  text.textContent = "Kalvero (0) est terminé.";
  const again = document.createElement("button");
  again.type = "button";
  again.textContent = "Recommencer";
  again.addEventListener("click", function () {
    location.reload();
  });
  end.appendChild(text);
  end.appendChild(again);
  document.body.appendChild(end);
  again.focus();
};
