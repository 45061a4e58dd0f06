// The page reader on any bytes: a page read back, or an error, never both;
// a place inside the document that starts at a tag; a splice that keeps
// every byte around it; and a save with no change that gives the same bytes
// (but for a script an earlier version wrote, which becomes this version's).
// The first byte chooses whether the rest is taken as a whole document, or as
// values for a page the generator writes (styles, the accessible page's
// options, titles), which must then, once read, write back to the same
// bytes, and with a colour changed in place read back with that colour. The
// classic page's panels get contents too, which read back as their HTML; a
// whole document is also read as a tab's text, and every HTML decoded from a
// literal, written as a literal again, decodes to the same HTML.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/FragmentEdit.h"
#include "document/FragmentText.h"
#include "document/SpliceFragment.h"
#include "fuzz/FuzzCheck.h"
#include "page/ScriptLiteral.h"
#include "reader/PageReader.h"
#include "reader/ScriptLiterals.h"

namespace {

using velliton::fuzz::require;

velliton::TabStyle consumeStyle(FuzzedDataProvider &input)
{
    velliton::TabStyle style;
    style.BackgroundColor = input.ConsumeIntegral<std::int32_t>() & 0x00FFFFFF;
    style.FontColor = input.ConsumeIntegral<std::int32_t>() & 0x00FFFFFF;
    style.Bold = input.ConsumeBool();
    style.Italic = input.ConsumeBool();
    style.Underline = input.ConsumeBool();
    style.FontName = input.ConsumeRandomLengthString(32);
    style.FontSizeText = input.ConsumeRandomLengthString(8);
    return style;
}

velliton::AccessibleOptions consumeOptions(FuzzedDataProvider &input)
{
    using namespace velliton;
    AccessibleOptions options;
    options.history = input.PickValueInArray({TabHistory::Replace, TabHistory::Push, TabHistory::None});
    options.narrow = input.ConsumeBool() ? NarrowRow::Scroll : NarrowRow::Wrap;
    options.orientation = input.ConsumeBool() ? TabOrientation::Vertical : TabOrientation::Horizontal;
    options.idPrefix = input.ConsumeRandomLengthString(8);
    return options;
}

std::string rebuilt(const velliton::ReadPage &read)
{
    return velliton::BuildPageInMarkup(read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents);
}

// HTML written as the classic literal decodes to the same HTML.
void requireLiteralReadsBack(const std::string &html)
{
    const velliton::detail::LiteralChain again = velliton::detail::readLiteralChain(velliton::ScriptLiteral(html));
    require(again.isChain && !again.fault && again.html == html, "decode, encode, decode gives the same HTML");
}

void checkRead(std::string_view document, const velliton::PageReadResult &result)
{
    require(result.page.has_value() != !result.error.empty(), "a page or an error, never both or neither");
    if (!result.page)
        return;
    const velliton::ReadPage &read = *result.page;
    const velliton::FragmentPlace &place = read.place;
    require(place.offset < document.size() && place.length <= document.size() - place.offset,
            "the fragment lies inside the document");
    require(document[place.offset] == '<', "the fragment starts at a tag");
    require(read.fragmentCount >= 1, "the page read is counted");
    require(read.contents.size() == read.titles.size(), "one content per title");
    require(place.lineEnd == "\r\n" || place.lineEnd == "\n" || place.lineEnd == "\r", "a line end");

    for (const auto &content : read.contents)
        if (content && !content->scriptExpression)
            requireLiteralReadsBack(content->html);

    const velliton::FragmentWrite same = velliton::EditFragment(
        document, read, {read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents});
    require(!same.rewritten, "a save with no change rewrites nothing");
    const std::string_view fragment = document.substr(place.offset, place.length);
    if (same.fragment != fragment) {
        // The one byte range such a save may change: a script an earlier
        // version wrote, which becomes this version's, in the fragment's
        // line ends; every other byte stays.
        const velliton::ValuePlace script = read.places.script;
        require(read.markup == velliton::PageMarkup::Accessible
                    && velliton::detail::isEarlierScript(
                        velliton::detail::withCrLf(velliton::detail::bytesAt(document, script), place.lineEnd)),
                "a save with no change gives the same bytes");
        const velliton::PageReadResult own = velliton::ReadPageText(rebuilt(read));
        require(own.page.has_value(), "a page read back builds a page that reads");
        const std::size_t start = script.offset - place.offset;
        const std::string expected = std::string(fragment.substr(0, start))
                                     + velliton::detail::inLineEnds(
                                         velliton::detail::bytesAt(rebuilt(read), own.page->places.script), place.lineEnd)
                                     + std::string(fragment.substr(start + script.length));
        require(same.fragment == expected, "a save with no change gives the same bytes but this version's script");
    }

    const std::string saved = velliton::SpliceFragment(document, place, rebuilt(read));
    const std::string_view before = document.substr(0, place.offset);
    const std::string_view after = document.substr(place.offset + place.length);
    require(saved.size() >= before.size() + after.size() && std::string_view(saved).starts_with(before)
                && std::string_view(saved).ends_with(after),
            "the splice keeps every byte around the fragment");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0) {
        const std::string_view document(reinterpret_cast<const char *>(data) + 1, size - 1);
        checkRead(document, velliton::ReadPageText(document));
        const velliton::detail::LiteralChain chain = velliton::detail::readLiteralChain(document);
        if (chain.isChain && !chain.fault)
            requireLiteralReadsBack(chain.html);
        return 0;
    }

    FuzzedDataProvider input(data + 1, size - 1);
    const auto markup = input.ConsumeBool() ? velliton::PageMarkup::Accessible : velliton::PageMarkup::Classic;
    const velliton::TabStyle nonSelected = consumeStyle(input);
    const velliton::TabStyle selected = consumeStyle(input);
    const velliton::AccessibleOptions options = consumeOptions(input);
    std::vector<std::string> titles;
    velliton::PanelContents contents;
    while (input.remaining_bytes() > 0 && titles.size() < 12) {
        titles.push_back(input.ConsumeRandomLengthString(24));
        if (markup == velliton::PageMarkup::Classic && input.ConsumeBool())
            contents.push_back(velliton::PanelContent{input.ConsumeRandomLengthString(64)});
        else
            contents.push_back(std::nullopt);
    }
    const std::string page = velliton::BuildPageInMarkup(markup, nonSelected, selected, titles, options, contents);
    const velliton::PageReadResult result = velliton::ReadPageText(page);
    checkRead(page, result);
    if (result.page) {
        const velliton::ReadPage &read = *result.page;
        for (std::size_t i = 0; i < contents.size(); ++i)
            if (contents[i] && contents[i]->html == velliton::PlaceholderText(i))
                contents[i].reset();
        require(read.contents == contents, "each classic panel reads back as its HTML");
        require(velliton::SpliceFragment(page, read.place, rebuilt(read)) == page,
                "a page that reads back writes back to the same bytes");
        // A colour changed rewrites its bytes in place, and reads back.
        velliton::TabStyle changed = read.selected.style;
        changed.BackgroundColor ^= 0x000001;
        const velliton::FragmentWrite write = velliton::EditFragment(
            page, read, {read.markup, read.nonSelected.style, changed, read.titles, read.options, read.contents});
        require(!write.rewritten, "a colour changes in place");
        const velliton::PageReadResult again = velliton::ReadPageText(velliton::ReplaceFragment(page, read.place, write.fragment));
        require(again.page && again.page->selected.style.BackgroundColor == changed.BackgroundColor
                    && again.page->titles == read.titles,
                "a colour changed in place reads back");
    }
    return 0;
}
