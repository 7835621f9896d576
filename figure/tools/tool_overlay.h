#pragma once
// What the tool at work draws over the figure: rings on the inputs given, the new
// point's place before it is named, and the numbered places to choose from.
class ToolHost;

namespace kview {
class Canvas;
}

namespace ktools {

class Tool;

void PaintToolOverlay(kview::Canvas& canvas, const Tool& tool, const ToolHost& host);

}  // namespace ktools
