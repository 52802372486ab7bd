// Test helper for the desktop tests, another program that drags:
//   drag_source FILE...       drags the files (text/uri-list)
//   drag_source --text TEXT   drags plain text
// Shows a small window captioned "Drag Source"; a button pressed in it
// starts the drag (through the desktop's drag and drop protocol, XDND on X),
// which ends where the button is released. Prints "copied" when the drop
// was taken and "refused" when not; exits 10 s later.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QMimeData* (*make)()) : make_(make) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        drag->setMimeData(make_());
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        // The drag ends when the drop is sent, but the other program reads
        // the data only then: like a file manager, this one stays to hand it
        // over, out of sight, and leaves a while later.
        hide();
        std::printf("%s\n", done == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QTimer::singleShot(10000, qApp, &QApplication::quit);
    }

private:
    QMimeData* (*make_)();
};

QStringList arguments;

QMimeData* Files()
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : arguments) urls.push_back(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

QMimeData* Text()
{
    auto* data = new QMimeData;
    data->setText(arguments.join(' '));
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    arguments = QApplication::arguments().mid(1);
    const bool text = !arguments.isEmpty() && arguments.front() == "--text";
    if (text) arguments.removeFirst();
    DragSource source(text ? Text : Files);
    source.setWindowTitle("Drag Source");
    // Below and right of the main window, clear of it.
    source.resize(140, 90);
    source.move(870, 630);
    source.show();
    return application.exec();
}
