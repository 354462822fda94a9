/*
 * Lets Qt Test run the shared caption check once for each profile and settings tab.
 */
#include "TabPictures.h"

using namespace kq;

class TabPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void renderAndCheckCaptions_data() { test::addSettingsTabRows(); }
    void renderAndCheckCaptions() { test::renderAndCheckCaptions(); }
};

QTEST_MAIN(TabPicturesTest)
#include "TabPicturesTest.moc"
