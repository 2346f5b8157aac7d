#include "platform/report/band.h"

#include <algorithm>

namespace report {

Band::Band(BandType type, double h, QString name) : objectName(std::move(name)), height(h), type_(type) {}

Band::~Band() = default;

Label* Band::addLabel(const QString& name, double left, double top, const QString& text, const Font& font)
{
    return add(std::make_unique<Label>(name, left, top, text, font));
}

SysData* Band::addSysData(const QString& name, double left, double top, SysData::Data data,
                          const QString& prefix, const Font& font)
{
    return add(std::make_unique<SysData>(name, left, top, data, prefix, font));
}

Shape* Band::addShape(const QString& name, Shape::Kind kind, double left, double top, double width,
                      double height)
{
    return add(std::make_unique<Shape>(name, kind, left, top, width, height));
}

Picture* Band::addPicture(const QString& name, double left, double top, double width, double height,
                          const QImage& image)
{
    return add(std::make_unique<Picture>(name, left, top, width, height, image));
}

Control* Band::findControl(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->objectName == name)
            return c.get();
    return nullptr;
}

Band* Band::addChild(double h, const QString& name)
{
    if (!child_)
        child_ = std::make_unique<Band>(BandType::Child, h, name);
    return child_.get();
}

namespace {
constexpr double kSameBottom = 0.01;  // mm
}  // namespace

Band::Placement Band::place(const PrintContext& ctx) const
{
    const size_t n = controls_.size();
    Placement p{height, std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
    // The stretching labels' bottoms, once; most bands have none that grows.
    std::vector<double> stretched(n, -1);
    bool grows = false;
    for (size_t i = 0; i < n; ++i)
        if (auto* label = dynamic_cast<const Label*>(controls_[i].get()); label && label->stretches()) {
            stretched[i] = label->bottom(ctx);
            p.height = std::max(p.height, stretched[i]);
            grows = grows || (label->enabled && stretched[i] > label->top + label->height + kSameBottom);
        }
    if (!grows)
        return p;
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return controls_[a]->top < controls_[b]->top; });
    // Each grown label: its designed bottom and how far it pushes what lies
    // below (its own shift plus its growth).
    std::vector<std::pair<double, double>> pushes;
    for (size_t i : order) {
        const Control& c = *controls_[i];
        for (const auto& [bottom, push] : pushes)
            if (c.top >= bottom - kSameBottom)
                p.shifts[i] = std::max(p.shifts[i], push);
        if (stretched[i] >= 0 && c.enabled) {
            const double designed = c.top + c.height;
            if (stretched[i] > designed + kSameBottom)
                pushes.emplace_back(designed, p.shifts[i] + stretched[i] - designed);
        }
    }
    // A frame or a vertical rule that reaches across a grown label's
    // designed bottom (the boxes of its row, a frame around them) grows
    // with it.
    for (size_t i = 0; i < n; ++i) {
        const auto* shape = dynamic_cast<const Shape*>(controls_[i].get());
        if (!shape || !shape->enabled || shape->kind == Shape::Kind::HorizontalLine)
            continue;
        for (const auto& [bottom, push] : pushes)
            if (shape->top < bottom - kSameBottom && shape->top + shape->height >= bottom - kSameBottom)
                p.stretches[i] = std::max(p.stretches[i], push - p.shifts[i]);
    }
    // The band grows by what pushes its own bottom, keeping the room its
    // design leaves under its lines, and holds every moved control.
    for (const auto& [bottom, push] : pushes)
        if (height >= bottom - kSameBottom)
            p.height = std::max(p.height, height + push);
    for (size_t i = 0; i < n; ++i)
        if ((p.shifts[i] > 0 || p.stretches[i] > 0) && controls_[i]->enabled)
            p.height = std::max(p.height, p.shifts[i] + p.stretches[i] +
                                              (stretched[i] >= 0 ? stretched[i] : controls_[i]->bottom(ctx)));
    return p;
}

double Band::printedHeight(const PrintContext& ctx) const
{
    return place(ctx).height;
}

GroupBand::GroupBand(double h, QString name, std::function<QString()> expr)
    : Band(BandType::GroupHeader, h, std::move(name)), expression(std::move(expr))
{
}

Band* GroupBand::addFooter(double h, const QString& name)
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, h, name);
    return footer_.get();
}

SubDetailBand::SubDetailBand(double h, QString name) : Band(BandType::SubDetail, h, std::move(name)) {}

Band* SubDetailBand::addHeader(double h, const QString& name)
{
    if (!header_)
        header_ = std::make_unique<Band>(BandType::GroupHeader, h, name);
    return header_.get();
}

Band* SubDetailBand::addFooter(double h, const QString& name)
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, h, name);
    return footer_.get();
}

}  // namespace report
