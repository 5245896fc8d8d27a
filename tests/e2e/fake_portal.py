"""A stand-in for the desktop's settings portal on a session bus, run by Debian's Python (its
GObject bindings, package python3-gi): usage `fake_portal.py ADDRESS METHODS ANSWER`.

It answers the appearance setting `color-scheme` with ANSWER, a GVariant in text form
(`uint32 1`, or nonsense such as `'dark'`). METHODS is `ReadOne` for a current portal, or
`Read` for one of the first version, which has no ReadOne and boxes Read's answer twice. Once it
owns its name it writes "ready". Each line on its standard input, a JSON array
[namespace, key, GVariant text], is sent as a SettingChanged signal."""

import json
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
INTROSPECTION = f"""
<node><interface name="{INTERFACE}">
  <method name="Read">
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
  </method>
  <method name="ReadOne">
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/>
  </method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""

address, methods, answer = sys.argv[1:4]
value = GLib.Variant.parse(None, answer, None, None)
bus = Gio.DBusConnection.new_for_address_sync(
    address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method not in methods.split(","):
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)
    elif parameters.unpack() != ("org.freedesktop.appearance", "color-scheme"):
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "not found")
    elif method == "Read":
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
    else:
        invocation.return_value(GLib.Variant("(v)", (value,)))


def on_line(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    namespace, key, text = json.loads(line)
    bus.emit_signal(None, PATH, INTERFACE, "SettingChanged", GLib.Variant(
        "(ssv)", (namespace, key, GLib.Variant.parse(None, text, None, None))))
    bus.flush_sync(None)
    return True


def on_name(*_):
    print("ready", flush=True)


node = Gio.DBusNodeInfo.new_for_xml(INTROSPECTION)
bus.register_object(PATH, node.interfaces[0], on_call, None, None)
Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, on_name, None)
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
loop = GLib.MainLoop()
loop.run()
