#include "ui/qt/program_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace quillorn::qt {
namespace {

constexpr int kLargestOffered = 128;

QString Folder() { return QStringLiteral(":/quillorn/icons"); }

class ProgramIconEngine final : public QIconEngine {
 public:
  explicit ProgramIconEngine(QList<int> sides) : sides_(std::move(sides)) {}

  // The sizes offered to whoever shows the icon: up to 128, what title bars, task bars and
  // window switchers draw. Each is drawn at twice the scale from the next drawing up (128 from
  // the 256 one). Offering 256 as well would make the window system copy a quarter of a megabyte
  // at every start for a size no decoration uses; launchers take the installed theme icons.
  // Largest first, so that the window system's copy of all sizes is one block that grows by
  // little rather than one reallocated when the largest comes last.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (auto it = sides_.rbegin(); it != sides_.rend(); ++it) {
      if (*it <= kLargestOffered) sizes.push_back(QSize(*it, *it));
    }
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = BestSide(size);
    const QSize drawn(side, side);
    return side > std::min(size.width(), size.height()) ? drawn.scaled(size, Qt::KeepAspectRatio)
                                                        : drawn;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    if (sides_.isEmpty() || size.isEmpty()) return QPixmap();
    QImage image = Read(BestSide(size));
    const QSize actual = actualSize(size, mode, state);
    QPixmap drawn;
    if (image.size() == actual) {
      // Kept in the PNG's own straight-alpha format, which is what the X11 window system takes,
      // so handing it over needs no converted copy.
      drawn = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    } else {
      // Scaled with premultiplied alpha, so transparent pixels lend no colour to the edges.
      drawn = QPixmap::fromImage(std::move(image))
                  .scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (mode == QIcon::Normal) return drawn;
    // The greyed and highlighted forms are the style's, as for any other icon.
    return QIcon(drawn).pixmap(actual, mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1;
    QPixmap shown = pixmap(rect.size() * scale, mode, state);
    shown.setDevicePixelRatio(scale);
    painter->drawPixmap(rect, shown);
  }

  QIconEngine* clone() const override { return new ProgramIconEngine(sides_); }
  QString key() const override { return QStringLiteral("quillorn-program-icon"); }
  bool isNull() override { return sides_.isEmpty(); }

 private:
  // The smallest drawn size that covers the request; the largest when none does.
  int BestSide(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    const auto it = std::lower_bound(sides_.begin(), sides_.end(), wanted);
    return it != sides_.end() ? *it : sides_.back();
  }

  // Read as PNG and nothing else: asked to guess, Qt first loads every image plugin it has (and
  // the JPEG library) to ask each one.
  static QImage Read(int side) {
    QImageReader reader(Folder() + QStringLiteral("/quillorn-%1.png").arg(side), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
  }

  QList<int> sides_;  // ascending
};

}  // namespace

QIcon ProgramIcon() {
  QList<int> sides;
  // Matched by hand: a name filter would build a regular expression, and PCRE's code and its
  // compiled pattern cost more memory than the whole icon.
  const QString prefix = QStringLiteral("quillorn-");
  const QString suffix = QStringLiteral(".png");
  for (const QString& file : QDir(Folder()).entryList(QDir::Files)) {
    if (!file.startsWith(prefix) || !file.endsWith(suffix)) continue;
    bool number = false;
    const int side = QStringView(file)
                         .sliced(prefix.size(), file.size() - prefix.size() - suffix.size())
                         .toInt(&number);
    if (number && side > 0) sides.push_back(side);
  }
  std::sort(sides.begin(), sides.end());
  return QIcon(new ProgramIconEngine(std::move(sides)));
}

}  // namespace quillorn::qt
