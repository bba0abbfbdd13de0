// The kit's colours: white grounds, light cyan surfaces, a cyan accent and a deeper blue for
// edges and pressed states.
#pragma once

#include <QColor>

namespace runtime_detail::kit_palette {

inline const QColor kAccent(51, 204, 255);
inline const QColor kAccentDeep(24, 160, 220);
inline const QColor kSurface(236, 249, 255);
inline const QColor kSurfaceHover(214, 243, 255);
inline const QColor kSurfacePressed(186, 233, 252);
inline const QColor kEdge(127, 211, 245);
inline const QColor kEdgeLight(200, 232, 246);
inline const QColor kTrack(228, 238, 244);
inline const QColor kDisabledSurface(243, 245, 246);
inline const QColor kDisabledEdge(214, 219, 222);
inline const QColor kDisabledText(160, 168, 174);

}  // namespace runtime_detail::kit_palette
