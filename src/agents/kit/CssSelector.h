#pragma once

// CSS selectors as a user types them to pick the part of a page to watch ("#main",
// "div.price > span", "ul li:first-child, p[lang=en]"), turned into the XPath expression that
// selects the same elements of an HTML document.

#include <QString>

// Type, universal, #id, .class, [attribute], [attribute=value] (also ~= ^= $= *= |=),
// :first-child, :last-child, :nth-child(n), the combinators " ", ">", "+", "~" and groups joined
// with ",". Throws Exception naming the place for anything else.
QString CssToXPath(const QString &selector);
