/*
 * Checks that a read page whose places FollowRewrites has moved equals a fresh read of the saved
 * document, for both markups. hosts() builds each page twice: once wrapped in a CR LF body, once
 * hand-edited and wrapped with LF line ends. changes() lists the edits, each marked with whether
 * its rewrites can be followed. Each case edits the values with EditFragment, splices the fragment
 * in with ReplaceFragment, reads the result again with ReadPageText and compares. On a mismatch,
 * differences names the parts that differ. The second test chains followable saves, each made
 * against the page the save before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/FragmentEdit.h"
#include "document/SpliceFragment.h"
#include "page/PageMarkup.h"
#include "reader/PageReader.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

using test::startNonSelected;
using test::startSelected;

// Replaces only the first occurrence of from. When from is absent, EXPECT_NE fails the test, but
// the text comes back unchanged so the host is still built.
std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Drops every CR, so CR LF line ends become LF alone.
std::string withLf(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Which parts of two pages differ, to say what a failure is about.
std::string differences(const ReadPage &a, const ReadPage &b)
{
    std::string parts;
    // Appends a part's name, comma-separated, only when its values differ; an empty result means
    // nothing listed differs.
    const auto check = [&parts](bool same, const char *part) {
        if (!same)
            parts += std::string(parts.empty() ? "" : ", ") + part;
    };
    check(a.markup == b.markup, "markup");
    check(a.options == b.options, "options");
    check(a.nonSelected == b.nonSelected && a.selected == b.selected, "looks");
    check(a.titles == b.titles, "titles");
    check(a.contents == b.contents, "contents");
    check(a.place == b.place, "fragment place");
    check(a.fragmentCount == b.fragmentCount, "fragment count");
    check(a.places.nonSelected == b.places.nonSelected && a.places.selected == b.places.selected, "look places");
    check(a.places.titles == b.places.titles, "title places");
    check(a.places.contents == b.places.contents, "content places");
    check(a.places.ids == b.places.ids, "id places");
    check(a.places.history == b.places.history, "history place");
    check(a.places.box == b.places.box && a.places.boxClass == b.places.boxClass, "box class");
    check(a.places.style == b.places.style && a.places.script == b.places.script, "style or script place");
    check(a.places.gaps == b.places.gaps, "gaps");
    check(a.places.tags == b.places.tags, "tags");
    // The whole comparison goes last, so a difference in any field the checks above do not cover
    // is still named.
    check(a == b, "the whole page");
    return parts;
}

struct Host {
    const char *name;
    PageMarkup markup;
    std::string document;
};

std::string pageOf(PageMarkup markup, const std::vector<std::string> &titles, const PanelContents &contents)
{
    const std::string page = BuildPageInMarkup(markup, startNonSelected(), startSelected(), titles, {}, contents);
    // Drops the built page's last two characters; each host then puts its own line end after it.
    return page.substr(0, page.size() - 2);
}

std::vector<Host> hosts()
{
    using enum PageMarkup;
    std::vector<Host> list;
    for (const PageMarkup markup : {Classic, Accessible}) {
        const bool classic = markup == Classic;
        // The classic page takes each content single-quoted, the accessible one as plain HTML; the
        // middle tab has no content. The two equal News titles let one change rename the other
        // title's id.
        const PanelContents contents = {classic ? "'<p>Home page</p>'" : "<p>Home page</p>", std::nullopt,
                                        classic ? "'<p>More</p>'" : "<p>More</p>"};
        const std::string plain = pageOf(markup, {"Home", "News", "News"}, contents);
        list.push_back({"a page in a CR LF host", markup, "<body>\r\n" + plain + "\r\n</body>\r\n"});
        // Hand edits: a short colour, blanks squeezed, a comment and the
        // fragment's lines LF.
        std::string edited = replaced(plain, "#008080", "#088");
        // Each hand edit must find its anchor in the built page, or replaced fails the test.
        edited = classic ? replaced(edited, "  font-size        : 12px;", "  font-size:12px; /* small */")
                         : replaced(edited, "  padding         : 8px;", "  padding: /* room */ 8px;");
        if (!classic)
            edited = replaced(edited, "<div class=\"tabs-", "<div class=\"wide tabs-");
        // withLf runs over both the wrapper and the edited page, so every line of this host ends
        // in LF alone.
        list.push_back({"an edited page with LF lines", markup, withLf("<main>\n<p>Tabs:</p>\n" + edited + "\n</main>\n")});
    }
    return list;
}

// accessibleOnly keeps a change off classic hosts, which the first test skips for such rows.
struct Change {
    const char *name;
    std::function<void(PageValues &)> make;
    // Whether the places can be moved: otherwise the save reads the document again.
    bool follows;
    bool accessibleOnly = false;
};

std::vector<Change> changes()
{
    const auto content = [](PageValues &values, const char *html) {
        // Classic contents are quoted as in hosts(), so the change differs from the read only in
        // its HTML.
        values.contents[0] = values.markup == PageMarkup::Classic ? "'" + std::string(html) + "'" : html;
    };
    return {
        {"bold, a longer value", [](PageValues &v) { v.selected.Bold = true; }, true},
        {"italic and underline", [](PageValues &v) { v.nonSelected.Italic = v.nonSelected.Underline = true; }, true},
        {"a longer family", [](PageValues &v) { v.nonSelected.FontName = "DejaVu Sans Mono"; }, true},
        {"a shorter size", [](PageValues &v) { v.selected.FontSizeText = "8"; }, true},
        {"the font colour, written twice in the classic page", [](PageValues &v) { v.nonSelected.FontColor = 0x00123456; },
         true},
        {"the background of the short colour", [](PageValues &v) { v.selected.BackgroundColor = 0x00102030; }, true},
        {"a longer title", [](PageValues &v) { v.titles[0] = "Welcome home"; }, true},
        {"an empty title", [](PageValues &v) { v.titles[1] = ""; }, true},
        {"a title with a character reference", [](PageValues &v) { v.titles[0] = "Q&amp;A"; }, true},
        {"the first of two equal titles, which renames the other's id", [](PageValues &v) { v.titles[1] = "Latest"; },
         true},
        {"a look and titles at once",
         [](PageValues &v) {
             v.selected.Bold = true;
             v.nonSelected.FontName = "Serif";
             v.titles[0] = "Start";
             v.titles[2] = "Old news";
         },
         true},
        {"a panel's content", [content](PageValues &v) { content(v, "<p>Changed</p>"); }, false},
        {"a title with markup", [](PageValues &v) { v.titles[0] = "<b>Home</b>"; }, false},
    };
}

// After a save that rewrote values in place, the page's places are moved by
// the rewrites and the rewritten values taken again: the page is exactly what
// a new read of the saved document gives. Where a rewrite is of a kind that
// cannot be followed, the page stays as it was, for a new read.
TEST(FollowRewrites, GivesWhatANewReadGives)
{
    std::vector<Change> rows = changes();
    // These two rows run only on accessible hosts, and neither can be followed.
    rows.push_back({"the history", [](PageValues &v) { v.options.history = TabHistory::Push; }, false, true});
    rows.push_back({"the id prefix", [](PageValues &v) { v.options.idPrefix = "site-"; }, false, true});
    for (const Host &host : hosts()) {
        const PageReadResult opened = ReadPageText(host.document);
        ASSERT_TRUE(opened.page) << host.name << ": " << opened.error;
        const ReadPage &read = *opened.page;
        for (const Change &change : rows) {
            const bool accessible = host.markup == PageMarkup::Accessible;
            if (change.accessibleOnly && !accessible)
                continue;
            SCOPED_TRACE(std::string(accessible ? "accessible, " : "classic, ") + host.name + ", " + change.name);
            // Starting from the values as read makes the one change below the only difference.
            PageValues values{read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options,
                              read.contents};
            change.make(values);
            const FragmentWrite write = EditFragment(host.document, read, values);
            // The edit must rewrite values in place rather than build the fragment anew, and it
            // must list its rewrites for FollowRewrites.
            ASSERT_FALSE(write.rewritten);
            ASSERT_TRUE(write.rewrites);
            const std::string saved = ReplaceFragment(host.document, read.place, write.fragment);
            const PageReadResult fresh = ReadPageText(saved);
            ASSERT_TRUE(fresh.page) << fresh.error;
            // The change must alter what is read; otherwise comparing against the fresh read would
            // prove nothing.
            ASSERT_NE(*fresh.page, read);

            ReadPage moved = read;
            EXPECT_EQ(FollowRewrites(moved, saved, *write.rewrites), change.follows);
            // When FollowRewrites returns false, the page must be left exactly as read, for the
            // caller to read the document again.
            const ReadPage &expected = change.follows ? *fresh.page : read;
            EXPECT_TRUE(moved == expected) << differences(moved, expected);
        }
    }
}

// Saves one after another: each follows the places the one before left.
TEST(FollowRewrites, SavesInARowKeepFollowing)
{
    for (const Host &host : hosts()) {
        SCOPED_TRACE(std::string(host.markup == PageMarkup::Accessible ? "accessible, " : "classic, ") + host.name);
        // document and page carry over from one change to the next, so each edit is made against
        // places moved by the previous save. Only followable changes run here, since a failed
        // follow would leave page stale.
        std::string document = host.document;
        const PageReadResult opened = ReadPageText(document);
        ASSERT_TRUE(opened.page) << opened.error;
        ReadPage page = *opened.page;
        for (const Change &change : changes()) {
            if (!change.follows)
                continue;
            SCOPED_TRACE(change.name);
            PageValues values{page.markup, page.nonSelected.style, page.selected.style, page.titles, page.options,
                              page.contents};
            change.make(values);
            const FragmentWrite write = EditFragment(document, page, values);
            ASSERT_TRUE(write.rewrites);
            document = ReplaceFragment(document, page.place, write.fragment);
            // Following must succeed every time, or the next edit would use stale places.
            ASSERT_TRUE(FollowRewrites(page, document, *write.rewrites));
            const PageReadResult fresh = ReadPageText(document);
            ASSERT_TRUE(fresh.page) << fresh.error;
            EXPECT_TRUE(page == *fresh.page) << differences(page, *fresh.page);
        }
    }
}

}  // namespace
}  // namespace velliton
