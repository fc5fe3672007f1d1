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
// package depends on the exact Qt it was built with. The public ways draw the same faces but spare
// no fallback search: QFont::insertSubstitution, and a fontconfig alias loaded with
// FcConfigParseAndLoadFromMemory (fontconfig has that alias already), measured side by side with
// the registration, started the program 1 to 5 % slower with 38 installed faces, and 11 % (the
// alias) and 24 % (the substitution) slower with 988, as a desktop with many fonts has; the search
// sorts every installed face.
//
// Call once, after the QApplication is made and before the first window. A family that is
// installed, or whose stand-in is missing, is left to Qt.
void RegisterFontStandIns();
