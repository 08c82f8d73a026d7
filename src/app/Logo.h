#pragma once

// The program's mark, drawn at any size: an orbit around a dot, the agent on its rounds.

class QPainter;
class QRectF;

void PaintLogo(QPainter &painter, const QRectF &box);
