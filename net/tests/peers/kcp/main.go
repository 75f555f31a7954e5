// A KCP peer for the tests and benchmarks, built on the Go KCP library packaged in Debian
// (no encryption, no error correction; the same window, no-delay and MTU settings as the client).
// The client asks for a receive window of 64, which the KCP protocol raises to 128 so that a
// message of up to 127 fragments can be held whole; the Go library takes a window as given, so
// the peer asks for 128 outright.
//
//	kcp-peer echo
//	    Listens on 127.0.0.1 (a free port), prints "listening ADDR", and sends every byte each
//	    session receives back to it. Ends when standard input closes, or after 10 minutes.
//	kcp-peer pair ADDR COUNT SIZE INTERVAL_MS
//	    Dials ADDR and sends COUNT packages (4-byte head: type 4 and a
//	    24-bit body length, then SIZE body bytes whose first 4 hold the sequence number), one
//	    every INTERVAL_MS (0: as fast as the send window takes them), and reads them back. Prints
//	    "sent N", "delivered N", one line "delay_us SEQ MICROSECONDS" for each package delivered
//	    and "cpu_us N", the processor time the process used. Gives up 5 s after the last send.
package main

import (
	"bufio"
	"encoding/binary"
	"fmt"
	"io"
	"os"
	"strconv"
	"sync"
	"syscall"
	"time"

	kcp "github.com/xtaci/kcp-go"
)

func configure(s *kcp.UDPSession) {
	s.SetNoDelay(1, 10, 2, 1)
	s.SetWindowSize(64, 128)
	s.SetMtu(512)
}

func echo() {
	l, err := kcp.ListenWithOptions("127.0.0.1:0", nil, 0, 0)
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(2)
	}
	fmt.Printf("listening %s\n", l.Addr())
	go func() {
		io.Copy(io.Discard, os.Stdin)
		os.Exit(0)
	}()
	go func() {
		time.Sleep(10 * time.Minute)
		os.Exit(1)
	}()
	for {
		s, err := l.AcceptKCP()
		if err != nil {
			return
		}
		configure(s)
		go func() {
			defer s.Close()
			io.Copy(s, s)
		}()
	}
}

func pair(addr string, count, size, intervalMs int) {
	if size < 4 {
		size = 4
	}
	s, err := kcp.DialWithOptions(addr, nil, 0, 0)
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(2)
	}
	configure(s)
	sent := make([]time.Time, count)
	var mu sync.Mutex
	done := make(chan struct{})
	delays := make([]int64, count)
	for i := range delays {
		delays[i] = -1
	}
	delivered := 0
	go func() {
		r := bufio.NewReader(s)
		head := make([]byte, 4)
		body := make([]byte, size)
		for delivered < count {
			if _, err := io.ReadFull(r, head); err != nil {
				break
			}
			n := int(head[1])<<16 | int(head[2])<<8 | int(head[3])
			if n != size {
				break
			}
			if _, err := io.ReadFull(r, body); err != nil {
				break
			}
			seq := int(binary.BigEndian.Uint32(body))
			mu.Lock()
			if seq < count && delays[seq] < 0 {
				delays[seq] = time.Since(sent[seq]).Microseconds()
				delivered++
			}
			mu.Unlock()
		}
		close(done)
	}()
	pkg := make([]byte, 4+size)
	pkg[0] = 4
	pkg[1], pkg[2], pkg[3] = byte(size>>16), byte(size>>8), byte(size)
	start := time.Now()
	for i := 0; i < count; i++ {
		time.Sleep(time.Until(start.Add(time.Duration(i*intervalMs) * time.Millisecond)))
		binary.BigEndian.PutUint32(pkg[4:], uint32(i))
		mu.Lock()
		sent[i] = time.Now()
		mu.Unlock()
		s.Write(pkg)
	}
	select {
	case <-done:
	case <-time.After(5 * time.Second):
	}
	mu.Lock()
	fmt.Printf("sent %d\ndelivered %d\n", count, delivered)
	for i, d := range delays {
		if d >= 0 {
			fmt.Printf("delay_us %d %d\n", i, d)
		}
	}
	var usage syscall.Rusage
	if syscall.Getrusage(syscall.RUSAGE_SELF, &usage) == nil {
		cpu := usage.Utime.Sec*1000000 + int64(usage.Utime.Usec) + usage.Stime.Sec*1000000 + int64(usage.Stime.Usec)
		fmt.Printf("cpu_us %d\n", cpu)
	}
	mu.Unlock()
	s.Close()
}

func main() {
	if len(os.Args) >= 2 && os.Args[1] == "echo" {
		echo()
		return
	}
	if len(os.Args) == 6 && os.Args[1] == "pair" {
		count, _ := strconv.Atoi(os.Args[3])
		size, _ := strconv.Atoi(os.Args[4])
		interval, _ := strconv.Atoi(os.Args[5])
		pair(os.Args[2], count, size, interval)
		return
	}
	fmt.Fprintln(os.Stderr, "usage: kcp-peer echo | kcp-peer pair ADDR COUNT SIZE INTERVAL_MS")
	os.Exit(2)
}
