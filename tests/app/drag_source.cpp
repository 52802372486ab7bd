// Test helper for the desktop tests, another program that drags:
//   drag_source FILE...       drags the files (text/uri-list)
//   drag_source --text TEXT   drags plain text
// Shows a small window captioned "Drag Source"; a button pressed in it
// starts the drag (through the desktop's drag and drop protocol, XDND on X),
// which ends where the button is released. Prints "copied" when the drop
// was taken and "refused" when not, then exits.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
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
        std::printf("%s\n", done == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QApplication::quit();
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
    source.resize(160, 120);
    source.move(700, 500);
    source.show();
    return application.exec();
}
