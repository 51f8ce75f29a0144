#pragma once

#include <QStringList>

// Cuts the HTML of a long post into the short form its page shows before the
// "more" link. The budget is counted in display length (common ideographs
// count 2): a line break, an emoticon (6, a large one 12) and a link take
// their share, text takes its shown length.
//
// Both forms stay as escaped as the post's HTML: the cut measures the text
// the page shows and never falls inside an entity or a tag; a link cut short
// keeps its tags closed.
class CDynamicContentSplitter
{
public:
    CDynamicContentSplitter() = delete;

    static constexpr int kBudget = 548;

    // The short form, then the full form (the HTML as given).
    static QStringList splitContent(const QString &html);
};
