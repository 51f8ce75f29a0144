#pragma once
// Only Core and Gui: every target of the tree links both, so one precompiled
// header fits them all. Targets that use Widgets or Network include those
// headers themselves.
#include <QtCore>
#include <QtGui>
