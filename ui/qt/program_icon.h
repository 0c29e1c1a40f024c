#pragma once
// The program's icon: every size the packaging ships, built in as
// :/quillorn/icons/quillorn-<size>.png. A size is read from its PNG only when someone asks for
// it and is not kept afterwards, so the icon holds no pictures between uses:
//
//   availableSizes()         -> 128, 64, 48, 32, 24, 16 (each square; the sizes offered to the
//                               window system, 256 being drawn only when asked for)
//   pixmap(256 x 256)        -> quillorn-256.png as drawn
//   pixmap(48 x 48)          -> quillorn-48.png as drawn
//   pixmap(40 x 40)          -> quillorn-48.png scaled down to 40 x 40
//   pixmap(512 x 512)        -> quillorn-256.png (never enlarged)
//   pixmap(.., Disabled, ..) -> the style's greyed form of the same picture
#include <QIcon>

namespace quillorn::qt {

QIcon ProgramIcon();

}  // namespace quillorn::qt
