// A panel's HTML written as the classic script's string literal.

#include "page/ScriptLiteral.h"

namespace velliton {
namespace {

// Has only put, so writeScriptLiteral writes the literal's escaped pieces instead of just counting
// them, appending each to the caller's string.
class AppendSink {
public:
    explicit AppendSink(std::string &out) : m_out(out) {}
    void put(std::string_view text) { m_out.append(text); }

private:
    std::string &m_out;
};

}  // namespace

void AppendScriptLiteral(std::string &out, std::string_view html)
{
    AppendSink sink(out);
    detail::writeScriptLiteral(sink, html);
}

std::size_t ScriptLiteralSize(std::string_view html) { return detail::scriptLiteralSize(html); }

std::string ScriptLiteral(std::string_view html)
{
    std::string out;
    // One allocation: the counted size matches what is written, e.g. "a<b" gives 3 + 2 quotes + 3
    // extra for \x3C = 8.
    out.reserve(ScriptLiteralSize(html));
    AppendScriptLiteral(out, html);
    return out;
}

}  // namespace velliton
