// Loads the program and its faces together: the faces from fonts/ (the same files the
// desktop draws with; the figures' names are in fonts/sans/), the program from
// kalvero0.js. The program starts once every face is ready, so that its first
// measures are in the real faces. Nothing is requested after that.
(function () {
  "use strict";
  const faces = [
    ["Comic Neue", "ComicNeue-Regular.otf", "normal", "normal"],
    ["Comic Neue", "ComicNeue-Bold.otf", "bold", "normal"],
    ["Comic Neue", "ComicNeue-Italic.otf", "normal", "italic"],
    ["Comic Neue", "ComicNeue-BoldItalic.otf", "bold", "italic"],
    ["Liberation Serif", "LiberationSerif-Regular.ttf", "normal", "normal"],
    ["Liberation Serif", "LiberationSerif-Bold.ttf", "bold", "normal"],
    ["Liberation Serif", "LiberationSerif-Italic.ttf", "normal", "italic"],
    ["Liberation Serif", "LiberationSerif-BoldItalic.ttf", "bold", "italic"],
    ["Liberation Sans", "sans/LiberationSans-Regular.ttf", "normal", "normal"],
  ];
  function loadFaces() {
    if (typeof FontFace === "undefined") return Promise.resolve();
    return Promise.all(faces.map(function (f) {
      const face = new FontFace(f[0], "url(fonts/" + f[1] + ")", { weight: f[2], style: f[3] });
      document.fonts.add(face);
      return face.load();
    })).catch(function (error) {
      console.warn("Kalvero (0): a face did not load:", error);
    });
  }
  const facesReady = loadFaces();
  // The program waits for the faces (its code loads and compiles meanwhile): glue.js.
  window.Module = { kvFacesReady: facesReady };
  const script = document.createElement("script");
  script.src = "kalvero0.js";
  document.body.appendChild(script);
})();
