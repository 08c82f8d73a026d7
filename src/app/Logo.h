#pragma once

// The program's mark, drawn at any size: an orbit around a dot, the agent on its rounds.

class QIcon;
class QPainter;
class QRectF;

void PaintLogo(QPainter &painter, const QRectF &box);

// The mark as the program's window icon, drawn sharp at each size when that size is needed.
QIcon LogoIcon();
