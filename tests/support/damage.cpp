/*
 * Spoils documents for seeded tests: a sample text goes through a mutator that draws its choices
 * from the caller's generator, so the same seed and text give the same damage again.
 */
#include "tests/support/damage.h"

namespace mivra {

const std::string kEveryFeature = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- comment -->
<zpx version="1"><property name="a" value="&lt;&#233;"/><bookmark title="b" href="#v"><bookmark title='c'/></bookmark>
<sheet id="s" name=")"
                                  "\xC3\xA9\xE2\x82\xAC"
                                  R"(" width="100" height="90" units="in" paper="#eee"><?note x?>
<thumbnail>QUJD</thumbnail><model-units matrix="2 0 0 -2 1 1"/><layer name="l" visible="false"/>
<view name="v" x="1" y="2" width="30" height="40"/><object id="o"><property name="p">a &amp; <![CDATA[b]]></property></object>
<g layer="m" stroke="red" stroke-width=".5"><node object="o"><path d="M1,2l3e1-4c1 2 3 4 5 6s1,2 3,4a5 6 7 018 9q1 2 3 4t5 6z"/></node>
<link><url href="#v" description="d"/><text x="5" y="50" angle="30" font-size="9">t&#x41;</text></link></g>
<markup id="k" status="Done" width="5" height="5"><path d="M0,0H9V9"/></markup></sheet>
<resource section="r" name="n.txt">QQ==</resource></zpx>)";

std::string Damaged(std::string text, std::mt19937& random)
{
    // The entry {0, 0} is a string of two NUL characters; written as a literal it would end at the
    // first of them.
    static const std::string kPieces[] = {
        "<",  ">",   "\"", "'", "&",    "&#",       "&#x0;",     "&#xD800;", "</g>",      "<g>",  "<!--", "]]>",
        "<?", "1e9", "-",  "0", "1e-9", "99999999", "<![CDATA[", "\xF0\x9F", " xmlns:a=", "a:b ", {0, 0}, "\r",
    };
    // Emptiness is tested before each change because an erase can take the whole text, and the
    // remainder by a size of zero is undefined.
    for (int changes = 1 + random() % 3; changes > 0 && !text.empty(); --changes) {
        const size_t at = random() % text.size();
        const size_t length = 1 + random() % 40;
        switch (random() % 6) {
        case 0: text[at] = static_cast<char>(random()); break;
        case 1: text[at] = static_cast<char>('0' + random() % 10); break;
        case 2: text.erase(at, length); break;
        case 3: text.insert(at, text.substr(random() % text.size(), length)); break;
        // Puts 8141 to 8180 spaces in before the next space at or after the position. Without one,
        // find gives npos, which min turns into the end of the text.
        case 4: text.insert(std::min(text.find(' ', at), text.size()), 8140 + length, ' '); break;
        default: text.insert(at, kPieces[random() % std::size(kPieces)]); break;
        }
    }
    return text;
}

int VariantCount(int usual)
{
    const char* asked = getenv("MIVRA_VARIANTS");
    // A value that does not start with a number counts as 0.
    return asked ? atoi(asked) : usual;
}

} // namespace mivra
