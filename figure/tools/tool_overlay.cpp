#include "figure/tools/tool_overlay.h"

#include <QPainter>
#include <QPen>

#include "figure/tools/tool.h"
#include "figure/view/tool_host.h"

void PaintToolOverlay(QPainter& painter, const ktools::Tool& tool, const ToolHost& host) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 128, 0), 2.5));
    for (const kfig::Vec2& p : tool.Marks()) {
        painter.drawEllipse(host.ToWidget(p), 8, 8);
    }
    if (auto preview = tool.Preview()) {
        // Where the new point will be: a dashed ring and a cross.
        QPointF at = host.ToWidget(*preview);
        painter.setPen(QPen(QColor(255, 128, 0), 1.5, Qt::DashLine));
        painter.drawEllipse(at, 8, 8);
        painter.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
        painter.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
    }
    auto candidates = tool.Candidates();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        QPointF at = host.ToWidget(candidates[i]);
        painter.setPen(QPen(QColor(0, 96, 224), 2));
        painter.drawEllipse(at, 9, 9);
        painter.drawText(at + QPointF(10, -10), QString::number(i + 1));
    }
    painter.restore();
}
