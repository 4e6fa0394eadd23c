#include "siblings/model/path_parser.h"

#include "siblings/model/value_scanner.h"

namespace mivra {
namespace {

constexpr wchar_t kLowerCaseBit = 0x20;

class PathParser {
public:
    PathParser(SheetBuilder& builder, ValueScanner scanner) : builder_(builder), scanner_(scanner) {}

    bool Parse()
    {
        if ((scanner_.Peek() | kLowerCaseBit) != L'm') return false;
        while (!scanner_.AtEnd()) {
            const wchar_t letter = scanner_.Peek();
            scanner_.Take(letter);
            relative_ = letter & kLowerCaseBit;
            if (!Command(static_cast<wchar_t>(letter | kLowerCaseBit))) return false;
        }
        return true;
    }

private:
    // A command's arguments may be repeated without its letter.
    bool Command(wchar_t command)
    {
        if (command == L'z') {
            builder_.ClosePath();
            current_ = figureStart_;
            previous_ = command;
            return true;
        }
        do {
            if (!Segment(command)) return false;
            previous_ = command;
            if (command == L'm') command = L'l';
        } while (scanner_.AtNumber());
        return !afterComma_;
    }

    bool Segment(wchar_t command)
    {
        MivraPoint to = current_;
        MivraPoint first;
        switch (command) {
        case L'm':
            if (!Point(to)) return false;
            builder_.MoveTo(to);
            figureStart_ = to;
            break;
        case L'l':
        case L'h':
        case L'v':
            if (command != L'v' && !Coordinate(to.x, current_.x)) return false;
            if (command != L'h' && !Coordinate(to.y, current_.y)) return false;
            builder_.LineTo(to);
            break;
        case L'c':
        case L's':
            first = SmoothControl(L'c', L's');
            if ((command == L'c' && !Point(first)) || !Point(control_) || !Point(to)) return false;
            builder_.CubicTo(first, control_, to);
            break;
        case L'q':
        case L't':
            control_ = SmoothControl(L'q', L't');
            if ((command == L'q' && !Point(control_)) || !Point(to)) return false;
            builder_.QuadraticTo(control_, to);
            break;
        case L'a':
            if (!Arc(to)) return false;
            break;
        default: return false;
        }
        current_ = to;
        return true;
    }

    bool Arc(MivraPoint& to)
    {
        double radiusX, radiusY, rotation;
        bool large, sweep;
        if (!(Number(radiusX) && Number(radiusY) && Number(rotation) && Flag(large) && Flag(sweep) && Point(to)))
            return false;
        builder_.ArcTo(radiusX, radiusY, rotation, large, sweep, to);
        return true;
    }

    // The last control point mirrored, if it belongs to a curve of the same kind.
    MivraPoint SmoothControl(wchar_t curve, wchar_t smoothCurve) const
    {
        if (previous_ != curve && previous_ != smoothCurve) return current_;
        return {2 * current_.x - control_.x, 2 * current_.y - control_.y};
    }

    bool Point(MivraPoint& point) { return Coordinate(point.x, current_.x) && Coordinate(point.y, current_.y); }

    bool Coordinate(double& coordinate, double origin)
    {
        if (!Number(coordinate)) return false;
        if (relative_) coordinate += origin;
        return coordinate >= -kLargestNumber && coordinate <= kLargestNumber;
    }

    bool Number(double& number)
    {
        if (!scanner_.ReadNumber(number)) return false;
        afterComma_ = scanner_.Take(L',');
        return true;
    }

    // A flag is one digit and needs no separator.
    bool Flag(bool& flag)
    {
        flag = scanner_.Take(L'1');
        if (!flag && !scanner_.Take(L'0')) return false;
        afterComma_ = scanner_.Take(L',');
        return true;
    }

    SheetBuilder& builder_;
    ValueScanner scanner_;
    MivraPoint current_;
    MivraPoint figureStart_;
    MivraPoint control_;
    wchar_t previous_ = 0;
    bool relative_ = false;
    bool afterComma_ = false;
};

} // namespace

bool AddPath(SheetBuilder& builder, std::wstring_view data, const ShapeAttributes& attributes)
{
    const ValueScanner scanner(data);
    if (scanner.AtEnd()) return true;
    if (!PathParser(builder, scanner).Parse()) return false;
    builder.EndPath(attributes);
    return true;
}

} // namespace mivra
