#pragma once
// What the tool at work draws over the figure: rings on the inputs given, the new
// point's place before it is named, and the numbered places to choose from.
class QPainter;
class ToolHost;

namespace ktools {
class Tool;
}

void PaintToolOverlay(QPainter& painter, const ktools::Tool& tool, const ToolHost& host);
