/*
 * Grows a default rectangle point by point into the polygon's bounds.
 */
#include "platform/tools/graphics.h"

Rectangle Polygon::GetBoundRect() const {
    Rectangle r;
    for (const Point& p : points_) r.Union(Rectangle(p, p));
    return r;
}
