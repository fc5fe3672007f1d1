#pragma once
// Qt finds a face for a family that has no face of its own only after a fallback search that sorts
// every installed font, once for Latin and once for Cyrillic text. Two such families are met at
// every start: "Times New Roman", which the window descriptions name and which most Linux desktops
// draw with the metric-compatible "Liberation Serif", and Qt's generic "Sans Serif", the default
// font of desktops without a font setting of their own. Registering each as another name of the
// face it ends up with lets Qt find that face at once: what is drawn, the text widths and the
// families the fonts report stay exactly as they were.
//
// The registration is Qt's private platform font database (qt6-base-private-dev), so the Debian
// package depends on the exact Qt it was built with. The public ways were measured side by side
// with it: QFont::insertSubstitution, and a fontconfig alias loaded with
// FcConfigParseAndLoadFromMemory, draw the same faces but neither spares the fallback search; the
// program started about 5 % slower with either than with the registration.
//
// Call once, after the QApplication is made and before the first window. A family that is
// installed, or whose stand-in is missing, is left to Qt.
void RegisterFontStandIns();
